#pragma once
// The runtime's help operation. A program names its help file once (a bare file
// name is found in the current folder, in any letter case, when help is asked
// for); the standard help actions then open that file with the user's own viewer,
// through the shell piece. Nothing is shown here when that fails: the result says why, and the
// caller decides whether to tell the user.

#include <cstdint>
#include <string>

namespace platform::help {

enum class HelpStatus {
    Shown,          // handed to the viewer
    NoHelpFile,     // no help file has been named
    UnknownAction,  // not one of the standard help actions
    FileMissing,    // the named file is not there (nothing was started)
    OpenFailed,     // the shell could not open it; see shellCode
};

struct HelpResult {
    HelpStatus status = HelpStatus::NoHelpFile;
    std::uint32_t shellCode = 0;  // OpenAddress's result when something was started
    bool Ok() const { return status == HelpStatus::Shown; }
};

// Names the help file (empty: none) and the topic to show first. A help file has
// no topics of its own on this desktop, so the topic is kept but not used for now.
void SetHelpFile(const std::string& name, const std::string& topic);
std::string HelpFile();
std::string HelpTopic();

// `action` is one of the runtime's standard help actions (stdaction::HelpContents,
// HelpOnHelp, HelpSearch, HelpProgram). Each opens the help file: the viewer
// brings its own contents, search and help on itself.
HelpResult ShowHelp(int action);

}  // namespace platform::help

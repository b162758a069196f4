#pragma once
// A part of a program built as a module of its own (a shared library), for a part
// whose libraries cost every start time and memory while most runs never use it. The
// module is loaded the first time the part is used, and never before: a run that does
// not use it maps none of its libraries.
//
// A module is looked for in the running program's own folder, then in the module
// folder the build names relative to it: an installed program's <libdir>/quillery
// (`cmake --install` puts the modules there), and the build tree's copy of that
// layout beside build/bin. It is loaded once and stays loaded to the end of the
// process, since what it made lives on. When it cannot be loaded, standard error says
// once what the program cannot do and why: "<program>: <what fails>: <why>".

#include <mutex>
#include <string>
#include <vector>

namespace platform {

class ProgramModule {
public:
    // The module file `fileName`, whose one entry point is named `entry`; without it,
    // `whatFails` ("PDF files cannot be shown").
    ProgramModule(std::string fileName, std::string entry, std::string whatFails);

    // The module's entry point, loading the module the first time; null when it
    // cannot be loaded. Any thread.
    void* Entry();

    const std::string& FileName() const { return fileName_; }

    // The folders looked in, in order, by a program in `programFolder` (an empty one
    // has none).
    static std::vector<std::string> FoldersFor(const std::string& programFolder);

    // Test seams. The folders looked in, in place of the program's own (empty: the
    // program's).
    void SetFoldersForTest(std::vector<std::string> folders);
    // How many times a module file was opened: at most once in a process that found it.
    int LoadsForTest();
    // Forgets a module that was not found, so that the next Entry looks again.
    void ForgetMissingForTest();

private:
    void* load(const std::vector<std::string>& folders);

    const std::string fileName_;
    const std::string entryName_;
    const std::string whatFails_;
    std::mutex mutex_;
    bool tried_ = false;
    void* entry_ = nullptr;
    int loads_ = 0;
    std::vector<std::string> testFolders_;
};

}  // namespace platform

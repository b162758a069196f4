/*
 * Keeps one stack of entered procedure names per runtime thread, all under one mutex, and shows
 * messages from a small standard table. EnterProcedure pushes onto the calling thread's stack and
 * LeaveProcedure pops it, dropping the stack once it is empty. Procedures and CurrentProcedure
 * read a copy, and Setup and Teardown wipe every thread's stack.
 */
#include "platform/classlib/ErrorReporter.h"

#include "platform/runtime/Runtime.h"

namespace platform {
namespace {

struct StandardMessage {
    int id;
    const char* title;
    const char* text;
    int level;
};

// The part of the class library's message table that the programs raise.
constexpr StandardMessage kMessages[] = {
    {msg::ProcedureNotDefined, "Procedure not defined", "The Procedure %Message has not been defined.",
     level::Notify},
};

// Replaces every occurrence, resuming the search after the inserted value so that a value holding
// the placeholder is not replaced again. With "Main", the table's text becomes "The Procedure Main
// has not been defined."
std::string substitute(std::string text, const std::string& placeholder, const std::string& value)
{
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
    return text;
}

}  // namespace

void ErrorReporter::Setup()
{
    std::lock_guard lock(mutex_);
    names_.clear();
}

void ErrorReporter::Teardown()
{
    std::lock_guard lock(mutex_);
    names_.clear();
}

void ErrorReporter::EnterProcedure(const std::string& name)
{
    std::lock_guard lock(mutex_);
    names_[rt::ThreadNumber()].push_back(name);
}

void ErrorReporter::LeaveProcedure()
{
    std::lock_guard lock(mutex_);
    auto it = names_.find(rt::ThreadNumber());
    if (it == names_.end())
        return;
    if (!it->second.empty())
        it->second.pop_back();
    if (it->second.empty())
        names_.erase(it);
}

std::vector<std::string> ErrorReporter::Procedures() const
{
    std::lock_guard lock(mutex_);
    auto it = names_.find(rt::ThreadNumber());
    return it == names_.end() ? std::vector<std::string>{} : it->second;
}

std::string ErrorReporter::CurrentProcedure() const
{
    const auto names = Procedures();
    return names.empty() ? std::string{} : names.back();
}

int ErrorReporter::RaiseWithText(int id, const std::string& text)
{
    // An id not in the table shows nothing and returns Benign. A Notify message gets the
    // exclamation icon; any other level gets the stop icon.
    for (const StandardMessage& m : kMessages) {
        if (m.id != id)
            continue;
        MessageBoxRequest request;
        request.caption = m.title;
        request.text = substitute(m.text, "%Message", text);
        request.icon = m.level == level::Notify ? MessageIcon::Exclamation : MessageIcon::Stop;
        request.defaultButton = 1;
        rt::Display().MessageBox(request);
        return m.level;
    }
    return level::Benign;
}

}  // namespace platform

#pragma once
// The program's error reporter: keeps the names of the running procedures (one stack
// per runtime thread) and shows the class library's standard messages.

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

// Message levels, as the standard message table gives them.
namespace level {
constexpr int Benign = 0;
constexpr int User = 1;
constexpr int Program = 2;
constexpr int Fatal = 3;
constexpr int Cancel = 4;
constexpr int Notify = 5;
}  // namespace level

namespace msg {
constexpr int ProcedureNotDefined = 24;
}

class ErrorReporter {
public:
    void Setup();
    void Teardown();

    void EnterProcedure(const std::string& name);
    void LeaveProcedure();
    // The calling thread's procedure names, outermost first.
    std::vector<std::string> Procedures() const;
    std::string CurrentProcedure() const;

    // Shows standard message `id` with `text` in the place of "%Message".
    // Returns the message's level (Notify messages return once the user pressed OK).
    int RaiseWithText(int id, const std::string& text);

private:
    mutable std::mutex mutex_;
    std::map<int, std::vector<std::string>> names_;  // by runtime thread number
};

}  // namespace platform

#include "platform/os/ProcessMark.h"

#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

std::string bootId()
{
    std::ifstream file("/proc/sys/kernel/random/boot_id");
    std::string id;
    std::getline(file, id);
    return id;
}

// Field 22 of /proc/<pid>/stat; empty when the process is not there. The command
// name (field 2) may hold blanks and parentheses, so the count starts after its last
// ")".
std::string startTimeOf(long pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(file, line))
        return {};
    const auto close = line.rfind(')');
    if (close == std::string::npos)
        return {};
    std::istringstream rest(line.substr(close + 1));
    std::string field;
    for (int number = 3; number <= 22 && rest >> field; ++number) {
        if (number == 22)
            return field;
    }
    return {};
}

bool processExists(long pid)
{
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

std::string ThisProcessMark()
{
    const long pid = ::getpid();
    return std::to_string(pid) + " " + startTimeOf(pid) + " " + bootId();
}

bool MarkedProcessRuns(const std::string& mark)
{
    std::istringstream fields(mark);
    std::string pidText, startTime, boot;
    fields >> pidText >> startTime >> boot;
    long pid = 0;
    const auto [end, error] = std::from_chars(pidText.data(), pidText.data() + pidText.size(), pid);
    if (error != std::errc() || end != pidText.data() + pidText.size() || pid <= 0)
        return true;
    const std::string thisBoot = bootId();
    if (!boot.empty() && !thisBoot.empty() && boot != thisBoot)
        return false;
    // Without /proc the number is all there is to go by.
    if (startTime.empty() || startTimeOf(::getpid()).empty())
        return processExists(pid);
    return startTimeOf(pid) == startTime;
}

}  // namespace platform

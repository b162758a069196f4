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

// The kernel hands out process numbers up to 2^22 at most.
constexpr long kMaxProcessNumber = 1L << 22;

// `text` is a decimal number, nothing else, that fits `value`.
template <typename Number>
bool wholeNumber(const std::string& text, Number& value)
{
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    return !text.empty() && error == std::errc() && end == last;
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
    std::string pidText, startTime, boot, more;
    fields >> pidText >> startTime >> boot;
    long pid = 0;
    if (!wholeNumber(pidText, pid) || pid < 1 || pid > kMaxProcessNumber || fields >> more)
        return false;
    // Without /proc the number is all there is to go by.
    if (startTimeOf(::getpid()).empty())
        return processExists(pid);
    unsigned long long ticks = 0;
    if (!wholeNumber(startTime, ticks))
        return false;
    const std::string thisBoot = bootId();
    if (!boot.empty() && !thisBoot.empty() && boot != thisBoot)
        return false;
    return startTimeOf(pid) == startTime;
}

}  // namespace platform

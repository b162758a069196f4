/*
 * Starts threads through std::thread or pthread_create, behind a test switch that refuses every
 * start with EAGAIN and counts the refusals. StartThreadOrSay reports a refusal on standard error
 * itself. CreateThread only returns the error code.
 */
#include "platform/os/ThreadStart.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace platform {
namespace {

std::atomic<bool> g_refuseForTest{false};
std::atomic<int> g_refusedForTest{0};

bool refusedForTest()
{
    if (!g_refuseForTest)
        return false;
    ++g_refusedForTest;
    return true;
}

}  // namespace

bool StartThreadOrSay(std::thread& thread, const std::string& what, std::function<void()> body)
{
    if (refusedForTest()) {
        SayThreadNotStarted(what, EAGAIN);
        return false;
    }
    try {
        // std::thread throws system_error when the system refuses a thread; `thread` is assigned
        // only after construction succeeds.
        thread = std::thread(std::move(body));
        return true;
    } catch (const std::system_error& error) {
        SayThreadNotStarted(what, error.code().value());
        return false;
    }
}

int CreateThread(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*), void* argument)
{
    if (refusedForTest())
        return EAGAIN;
    return ::pthread_create(thread, attributes, start, argument);
}

void SayThreadNotStarted(const std::string& what, int error)
{
    // program_invocation_short_name is the GNU libc name of the running program.
    std::fprintf(stderr, "%s: cannot start %s: %s\n", program_invocation_short_name, what.c_str(),
                 std::strerror(error));
}

void RefuseThreadsForTest(bool refuse)
{
    // The count is reset only when refusal is switched on, so it can still be read after it is
    // switched off.
    if (refuse)
        g_refusedForTest = 0;
    g_refuseForTest = refuse;
}

int ThreadsRefusedForTest()
{
    return g_refusedForTest;
}

}  // namespace platform

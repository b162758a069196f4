#pragma once
// Starting a thread when the system may refuse one: the user has as many processes
// and threads as allowed (ulimit -u), or no address space is left for another stack.
// A program is never ended for it: each place that starts a thread has a way on
// without it (said where it starts one), and the refusal is said in one line on
// standard error: "<program>: cannot start <what>: <the system's reason>".
//
// Every thread the programs start themselves is started through here.

#include <pthread.h>

#include <functional>
#include <string>
#include <thread>

namespace platform {

// Starts `body` on a new thread, moved into `thread`. False when the system refused
// one; then `thread` is left as it was and the refusal has been said.
bool StartThreadOrSay(std::thread& thread, const std::string& what, std::function<void()> body);

// pthread_create, refused as the test hook below asks. Says nothing: the caller
// knows best what it was starting.
int CreateThread(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*), void* argument);

// Says that `what` could not be started, with the reason for `error` (an errno value).
void SayThreadNotStarted(const std::string& what, int error);

// Tests: while on, every thread started through here is refused as the system
// refuses one to a user who has no more (EAGAIN); ThreadsRefusedForTest counts the
// refusals since it was switched on.
void RefuseThreadsForTest(bool refuse);
int ThreadsRefusedForTest();

}  // namespace platform

#pragma once
// The runtime's process-wide state: its threads with their queues, the window list,
// the program's frame and closing down. One mutex guards it all, because ending the
// program looks at threads and windows together. Only the runtime's own files
// (Threads.cpp, WindowList.cpp, Events.cpp, Window.cpp) include this.

#include "platform/runtime/EventQueue.h"
#include "platform/runtime/Threads.h"
#include "platform/runtime/Window.h"

#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace platform::rt::detail {

struct ThreadRecord {
    int number = 0;
    bool adopted = false;  // a thread the runtime did not start (the display, a test)
    pthread_t handle{};
    std::function<void()> body;
    EventQueue queue;
    std::atomic<bool> finished{false};
    bool joined = false;
    // The window open on the starting thread when this one was started (0: none):
    // what the thread's own windows and dialogs stand over while it has none open.
    // Set before the thread runs; only the thread itself reads it.
    int opener = 0;
    // Only the thread itself touches the current event.
    Event current;
};

struct State {
    std::mutex mutex;
    std::condition_variable changed;  // a thread finished or a window came or went
    std::map<int, std::shared_ptr<ThreadRecord>> threads;
    std::map<int, std::weak_ptr<Window>> windows;
    int nextThread = 1;
    int nextWindow = 1;
    ProcedureTable procedures;
    bool closing = false;
    int closer = 0;  // the thread that is ending the others
    int appFrame = 0;
    std::map<int, std::function<void()>> cancelHooks;
    int nextHook = 1;
};

inline State& state()
{
    static State s;
    return s;
}

// The calling thread's record. A thread the runtime did not start (the display's, a
// test's) is adopted on its first call: it gets a number and a queue, and its record
// goes when the thread ends.
ThreadRecord& Self();
// The calling thread's opener (above); 0 on a thread the runtime did not start.
int Opener();

// What a window tells the state as it opens and hides (WindowList.cpp).

// An application frame opened: it is the frame MDI children open in, unless one is
// open already.
void FrameOpened(int window);
// A window of thread `owner` opened. Wakes whoever waits for windows to come and go;
// true when the runtime is ending the program and `owner` is one of the threads it
// ends, so the window must close at once.
bool WindowOpened(int owner);
// A window was taken off the screen; a frame that goes is no longer the frame.
void WindowHidden(int window);

}  // namespace platform::rt::detail

#pragma once
// A runtime thread that a display test drives from the GUI thread: it carries out the
// test's requests one after the other, as a procedure thread would, while the test's
// main thread pumps the display.

#include "platform/display/GuiBridge.h"
#include "platform/runtime/Runtime.h"
#include "support/QtTestLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

namespace testsupport {

// Carries out the test's requests one after the other, as a procedure thread would:
// the windows it prepares are its own, so their events come into its queue.
class RuntimeThread {
public:
    explicit RuntimeThread(std::size_t stackSize = 1u << 20)
    {
        EXPECT_NE(platform::rt::StartThread([this] { serve(); }, stackSize), 0);
    }
    ~RuntimeThread() { Stop(); }

    template <typename T>
    std::future<T> Async(std::function<T()> request)
    {
        auto task = std::make_shared<std::packaged_task<T()>>(std::move(request));
        std::future<T> result = task->get_future();
        push([task] { (*task)(); });
        return result;
    }

    // Runs a request while the GUI thread goes on serving the display.
    template <typename T>
    T Run(std::function<T()> request)
    {
        std::future<T> result = Async<T>(std::move(request));
        if (!PumpUntilReady(result)) {
            ADD_FAILURE() << "a runtime request did not finish";
            std::abort();  // the runtime thread is stuck: nothing sensible can follow
        }
        return result.get();
    }

    platform::WindowPtr Open(const platform::WindowLayout& layout, int focusField = 0)
    {
        return Run<platform::WindowPtr>([this, layout, focusField] {
            platform::WindowPtr w = platform::rt::Prepare(layout);
            if (focusField)
                w->SetFocusField(focusField);
            w->Open();
            windows_.push_back(w);
            return w;
        });
    }

    void Release(const platform::WindowPtr& window)
    {
        Run<bool>([this, window] {
            std::erase(windows_, window);
            platform::WindowPtr w = window;
            platform::rt::Release(w);
            return true;
        });
    }

    // Waits (on the runtime thread) for the next event of `window` with this code
    // (and key code, unless -1); other events of the window are passed over.
    std::future<platform::Event> WaitEvent(int window, int code, int keyCode = -1)
    {
        return Async<platform::Event>([window, code, keyCode] {
            for (;;) {
                const platform::Event e = platform::rt::Queue().WaitFor(window);
                if (e.event == platform::event::CloseDown)  // the test gave up waiting
                    return e;
                if (e.event == code && (keyCode < 0 || e.keyCode == keyCode))
                    return e;
            }
        });
    }

    // The event, or a close-down event when none came in time.
    static platform::Event Await(std::future<platform::Event>& pending, int window)
    {
        if (!PumpUntilReady(pending, std::chrono::seconds(5))) {
            platform::rt::Post(platform::event::CloseDown, 0, window);
            PumpUntilReady(pending);
        }
        return pending.get();
    }

    // Ends the thread, releasing its windows. Waits for every runtime thread, so a
    // test runs one RuntimeThread at a time.
    void Stop()
    {
        if (stopped_)
            return;
        stopped_ = true;
        push(nullptr);
        if (!PumpUntil([this] { return done_.load(); }))
            std::abort();
        platform::rt::WaitForThreads(5000);
    }

private:
    void push(std::function<void()> request)
    {
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(std::move(request));
        }
        ready_.notify_all();
    }

    void serve()
    {
        for (;;) {
            std::function<void()> request;
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [this] { return !requests_.empty(); });
                request = std::move(requests_.front());
                requests_.pop_front();
            }
            if (!request)
                break;
            request();
            platform::gui::Post([] {});  // wakes the pumping GUI thread
        }
        // Children before their frame, as the programs close them.
        while (!windows_.empty()) {
            platform::WindowPtr w = windows_.back();
            windows_.pop_back();
            platform::rt::Release(w);
        }
        done_ = true;
        platform::gui::Post([] {});
    }

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> requests_;
    std::vector<platform::WindowPtr> windows_;  // runtime thread only
    std::atomic<bool> done_{false};
    bool stopped_ = false;
};

}  // namespace testsupport

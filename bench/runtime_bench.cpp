// START of a thread that opens a window, to its event loop waiting; and a page opened
// from its accepted event to its window shown and "play Mp3" sent.

#include "book/BookProgram.h"
#include "book/Content.h"
#include "book/Globals.h"
#include "platform/contract/NullDisplay.h"
#include "platform/os/Mci.h"
#include "platform/runtime/Runtime.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace platform;

namespace {

// A one-button window layout for the start benchmark; only its label, structure, rectangle and the
// single button with field 1 are set.
WindowLayout benchLayout()
{
    WindowLayout l;
    l.label = "bench$WINDOW";
    l.structure = "P1$WINDOW";
    l.rect = {-1, -1, 100, 100};
    ControlSpec b;
    b.field = 1;
    b.kind = ControlKind::Button;
    b.rect = {1, 1, 20, 10};
    l.controls = {b};
    return l;
}

// A one-shot flag across threads: Wait returns once Set has run, even if Set came first, and
// clears the flag again.
struct Signal {
    std::mutex m;
    std::condition_variable cv;
    bool set = false;
    void Set()
    {
        std::lock_guard lock(m);
        set = true;
        cv.notify_all();
    }
    void Wait()
    {
        std::unique_lock lock(m);
        cv.wait(lock, [this] { return set; });
        set = false;
    }
};

// Each iteration times from just before StartThread until the new thread has opened its window and
// taken the open event, then closes that window and waits for the thread to end before the next
// start.
void BM_StartToLoopWaiting(benchmark::State& state)
{
    NullDisplay display;
    rt::SetDisplay(&display);
    const WindowLayout layout = benchLayout();
    for (auto _ : state) {
        Signal waiting;
        // Written on the started thread and read here to post the close, hence atomic.
        std::atomic<int> window{0};
        const auto t0 = std::chrono::steady_clock::now();
        rt::StartThread(
            [&] {
                WindowPtr w = rt::Prepare(layout);
                w->Open();
                window = w->Id();
                (void)rt::Queue().WaitFor(w->Id());  // the open event
                waiting.Set();
                (void)rt::Queue().WaitFor(w->Id());  // the close
                rt::Release(w);
            },
            25000);
        waiting.Wait();
        const auto t1 = std::chrono::steady_clock::now();
        // Manual time: only t0 to t1 counts, so the close and the wait for the thread below are
        // left out.
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        rt::Post(event::CloseWindow, 0, window.load());
        rt::WaitForThreads(10000);
    }
    rt::SetDisplay(nullptr);
}
BENCHMARK(BM_StartToLoopWaiting)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Runs book A's program on its own thread and waits for its application frame to open. Each
// iteration presses the toolbar field and times until at least four commands are recorded, then
// closes every window with the page's label and waits until none remains, so the next press opens
// a new page.
void BM_PageOpenToPlaySent(benchmark::State& state)
{
    NullDisplay display;
    rt::SetDisplay(&display);
    // The recording device collects the commands the program sends, which the spin loop counts.
    mci::UseRecordingDevice(true);
    std::thread program([] { book::BookEntry(book::BookA()); });
    auto frameOpen = [] {
        for (const WindowPtr& w : rt::Windows())
            if (w->Layout().kind == WindowKind::AppFrame && w->IsOpen())
                return w;
        return WindowPtr{};
    };
    display.WaitUntil([&] { return frameOpen() != nullptr; });
    const WindowPtr frame = frameOpen();
    const std::string label = "ardwenbk$ARDWN016";
    for (auto _ : state) {
        // Emptied before each press so the count starts from zero.
        mci::ClearSentCommands();
        const auto t0 = std::chrono::steady_clock::now();
        rt::InputAccepted(frame->Id(), -10);  // the toolbar's "1"
        // Spin: a condition wait's wake-up granularity would swamp the figure.
        while (mci::SentCommands().size() < 4)
            std::this_thread::yield();
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        for (const WindowPtr& w : rt::Windows())
            if (w->Layout().label == label)
                w->PostClose();
        display.WaitUntil([&] {
            for (const WindowPtr& w : rt::Windows())
                if (w->Layout().label == label)
                    return false;
            return true;
        });
    }
    // Closing the frame ends the program's run so the join returns; the recording device and the
    // display are reset only after it.
    frame->PostClose();
    program.join();
    mci::UseRecordingDevice(false);
    rt::SetDisplay(nullptr);
}
BENCHMARK(BM_PageOpenToPlaySent)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();

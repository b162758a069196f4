// The GUI bridge: requests from many threads run on the GUI thread, in the order
// each thread posted them; Call answers its caller; nothing waits forever when the
// bridge goes away.

#include "platform/display/GuiBridge.h"
#include "support/QtTestLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace platform;
using testsupport::PumpUntil;

TEST(GuiBridge, KnowsWhichThreadIsTheGuiThread)
{
    EXPECT_TRUE(gui::IsGuiThread());
    bool elsewhere = true;
    std::thread other([&] { elsewhere = gui::IsGuiThread(); });
    other.join();
    EXPECT_FALSE(elsewhere);
    // On the GUI thread itself Call runs inline: no loop turn is needed.
    EXPECT_EQ(gui::Call<int>([] { return 42; }), 42);
}

TEST(GuiBridge, CallsFromManyThreadsRunOnTheGuiThreadAndAnswerEachCaller)
{
    constexpr int kThreads = 8;
    constexpr int kCalls = 100;
    int guiOnlyCounter = 0;  // touched only by tasks: a race here would be a bridge fault
    std::atomic<int> wrong{0};
    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kCalls; ++i) {
                const int value = t * 1000 + i;
                const int answer = gui::Call<int>([&guiOnlyCounter, value] {
                    ++guiOnlyCounter;
                    return gui::IsGuiThread() ? value * 2 : -1;
                });
                if (answer != value * 2)
                    ++wrong;
            }
            gui::Call<void>([] {});  // void calls wait too
            ++finished;
        });
    const bool done = PumpUntil([&] { return finished == kThreads; });
    for (auto& t : threads)
        t.join();
    ASSERT_TRUE(done);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(guiOnlyCounter, kThreads * kCalls);
}

TEST(GuiBridge, PostedTasksRunInTheOrderEachThreadPostedThem)
{
    constexpr int kThreads = 4;
    constexpr int kPosts = 500;
    std::vector<std::pair<int, int>> ran;  // GUI thread only
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&ran, t] {
            for (int i = 0; i < kPosts; ++i)
                EXPECT_TRUE(gui::Post([&ran, t, i] { ran.emplace_back(t, i); }));
        });
    for (auto& t : threads)
        t.join();
    // Tasks posted on the GUI thread queue behind everything posted before them.
    std::size_t ranBeforeLast = 0;
    bool lastRan = false;
    gui::Post([&] {
        ranBeforeLast = ran.size();
        lastRan = true;
    });
    ASSERT_TRUE(PumpUntil([&] { return lastRan; }));
    EXPECT_EQ(ranBeforeLast, std::size_t(kThreads * kPosts));
    ASSERT_EQ(ran.size(), std::size_t(kThreads * kPosts));
    std::vector<int> next(kThreads, 0);
    for (const auto& [t, i] : ran) {
        EXPECT_EQ(i, next[std::size_t(t)]) << "thread " << t;
        next[std::size_t(t)] = i + 1;
    }
}

TEST(GuiBridge, DetachReleasesCallersAndDropsTheirTasks)
{
    std::mutex mutex;
    std::condition_variable cv;
    bool calling = false;
    std::atomic<bool> taskRan{false};
    int answer = -1;
    std::thread caller([&] {
        {
            std::lock_guard lock(mutex);
            calling = true;
        }
        cv.notify_all();
        // Queued before or after the detach: either way it must not run and must return.
        answer = gui::Call<int>([&] {
            taskRan = true;
            return 7;
        });
    });
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(10), [&] { return calling; }));
    }
    gui::Detach();  // the GUI thread does not pump in between
    caller.join();
    EXPECT_EQ(answer, 0);
    EXPECT_FALSE(taskRan);
    EXPECT_FALSE(gui::Post([] {}));

    gui::Attach();  // serving again afterwards
    std::atomic<int> again{0};
    std::thread later([&] { again = gui::Call<int>([] { return 9; }); });
    ASSERT_TRUE(PumpUntil([&] { return again != 0; }));
    later.join();
    EXPECT_EQ(again, 9);
}

}  // namespace

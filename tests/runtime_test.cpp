// The runtime and the class library's window pieces, without a program around them.

#include "platform/classlib/ControlResizer.h"
#include "platform/classlib/ErrorReporter.h"
#include "platform/classlib/WindowController.h"
#include "platform/contract/NullDisplay.h"
#include "platform/os/Shell.h"
#include "platform/runtime/Help.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Timers.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>

using namespace platform;

namespace {

// Builds a 200 by 100 window with three controls that the tests address by field number: 1 is a
// picture covering nearly all of it, 2 is a string with zero width and height, and 3 is a button
// at {101, 51, 33, 17}.
WindowLayout sampleLayout()
{
    WindowLayout l;
    l.label = "test$SAMPLE";
    l.structure = "P1$WINDOW";
    l.rect = {-1, -1, 200, 100};
    ControlSpec picture;
    picture.field = 1;
    picture.kind = ControlKind::Picture;
    picture.rect = {1, 1, 199, 99};
    ControlSpec line;
    line.field = 2;
    line.kind = ControlKind::String;
    line.rect = {10, 20, 0, 0};  // takes the size of its text
    ControlSpec button;
    button.field = 3;
    button.kind = ControlKind::Button;
    button.rect = {101, 51, 33, 17};
    l.controls = {picture, line, button};
    return l;
}

// Runs `body` on a runtime thread and waits for it.
void onRuntimeThread(std::function<void()> body, std::size_t stack = 1u << 20)
{
    // The caller blocks on this promise until body has run, because body and done are captured by
    // reference and must outlive the thread's use of them.
    std::promise<void> done;
    rt::StartThread(
        [&] {
            body();
            done.set_value();
        },
        stack);
    done.get_future().wait();
    // done being set does not mean the runtime thread has returned, so the runtime threads are
    // also waited for before the locals go out of scope.
    rt::WaitForThreads(10000);
}

}  // namespace

TEST(ErrorReporter, KeepsOneNameStackPerThread)
{
    ErrorReporter errors;
    errors.Setup();
    errors.EnterProcedure("Amain");
    // The entered/release pair holds the other thread with two names pushed while this thread
    // reads its own stack, so a stack shared between threads would show up in the next check.
    std::promise<void> entered, release;
    std::vector<std::string> seenThere;
    rt::StartThread(
        [&] {
            errors.EnterProcedure("Page1");
            errors.EnterProcedure("Page2");
            entered.set_value();
            release.get_future().wait();
            errors.LeaveProcedure();
            // After one LeaveProcedure the other thread's stack holds only Page1, so each call
            // pops only from the calling thread's stack.
            seenThere = errors.Procedures();
        },
        25000);
    entered.get_future().wait();
    // The main thread still sees only its own name while the other thread has two pushed.
    EXPECT_EQ(errors.Procedures(), std::vector<std::string>{"Amain"});
    release.set_value();
    ASSERT_TRUE(rt::WaitForThreads(10000));
    EXPECT_EQ(seenThere, std::vector<std::string>{"Page1"});
    errors.LeaveProcedure();
    EXPECT_TRUE(errors.Procedures().empty());
    errors.LeaveProcedure();  // one too many is harmless
    // Teardown pairs with the Setup at the start of the test.
    errors.Teardown();
}

TEST(ErrorReporter, ProcedureNotDefinedMessage)
{
    // NullDisplay records messages instead of showing them. It is installed for the whole runtime,
    // so it is cleared to nullptr at the end, before the local goes away.
    NullDisplay display;
    rt::SetDisplay(&display);
    ErrorReporter errors;
    // The result is the message's level, and the procedure name given here is placed into the text
    // checked below.
    EXPECT_EQ(errors.RaiseWithText(msg::ProcedureNotDefined, "Page9"), level::Notify);
    ASSERT_EQ(display.Messages().size(), 1u);
    EXPECT_EQ(display.Messages()[0].caption, "Procedure not defined");
    EXPECT_EQ(display.Messages()[0].text, "The Procedure Page9 has not been defined.");
    EXPECT_EQ(display.Messages()[0].icon, MessageIcon::Exclamation);
    rt::SetDisplay(nullptr);
}

// Strategy 0 scales every control by the window's new size over its designed size.
TEST(ControlResizer, ProportionalAtDesignedTwiceAndHalfSize)
{
    struct Case {
        Rect window;
        Rect button;
        Rect line;
    };
    // Worked numbers: at 400x200 the button {101,51,33,17} doubles to {202,102,66,34}. At 100x50,
    // 50.5, 25.5, 16.5 and 8.5 all round up to {51,26,17,9}. The zero-sized string keeps zero
    // size. The third row returns exactly to the designed values, which shows scaling is taken
    // from the designed size and not from the last one: from 100x50, doubling 51 would give 102,
    // not 101.
    const Case cases[] = {
        {{-1, -1, 400, 200}, {202, 102, 66, 34}, {20, 40, 0, 0}},
        {{-1, -1, 100, 50}, {51, 26, 17, 9}, {5, 10, 0, 0}},
        {{-1, -1, 200, 100}, {101, 51, 33, 17}, {10, 20, 0, 0}},  // back at the designed size
    };
    onRuntimeThread([&] {
        WindowPtr w = rt::Prepare(sampleLayout());
        ControlResizer r;
        r.Setup(0, 0, 0);
        // The resizer is set up, bound to the window and given its parents, in that order, before
        // the first Resize.
        r.Bind(w);
        r.AssignParents();
        for (const Case& c : cases) {
            w->SetWindowRect(c.window);
            r.Resize();
            EXPECT_EQ(w->Control(3).rect, c.button) << c.window.w;
            EXPECT_EQ(w->Control(2).rect, c.line) << c.window.w;
        }
        // Back at the designed size the picture is at its designed rectangle as well.
        EXPECT_EQ(w->Control(1).rect, (Rect{1, 1, 199, 99}));
        rt::Release(w);
    });
}

TEST(Runtime, StartRunsNamedProceduresOnlyAndHonoursTheStack)
{
    std::atomic<std::size_t> stackSize{0};
    // Page1 stores the stack size of the thread it runs on, read from that thread's pthread
    // attributes.
    rt::SetProcedures({{"Page1", [&] {
                            pthread_attr_t attr;
                            pthread_getattr_np(pthread_self(), &attr);
                            std::size_t size = 0;
                            pthread_attr_getstacksize(&attr, &size);
                            pthread_attr_destroy(&attr);
                            stackSize = size;
                        }}});
    // Start returns 0 for a name the table does not hold and nonzero for one it does.
    EXPECT_EQ(rt::Start("NoSuchPage", 25000), 0);
    EXPECT_NE(rt::Start("Page1", 25000), 0);
    ASSERT_TRUE(rt::WaitForThreads(10000));
    EXPECT_GE(stackSize.load(), 25000u);
    // The requested size is honoured (rounded to pages) unless a sanitizer needs more.
    EXPECT_LE(stackSize.load(), std::max<std::size_t>(32768, rt::StackFloor()));
    // Empties the procedure table so later tests cannot start Page1.
    rt::SetProcedures({});
}

// Each window's loop takes only its own events; the rest wait for their loops.
TEST(Runtime, EventsGoToTheOwningThreadAndWindow)
{
    onRuntimeThread([] {
        WindowPtr a = rt::Prepare(sampleLayout());
        WindowPtr b = rt::Prepare(sampleLayout());
        a->Open();
        b->Open();
        // b's event is posted first, so a's WaitFor below must pass over it rather than take
        // whatever is at the head of the queue.
        rt::Post(event::Accepted, 3, b);
        rt::Post(event::Accepted, 3, a);
        // Opening a posts an OpenWindow event, which comes before the Accepted event for a.
        EXPECT_EQ(rt::Queue().WaitFor(a->Id()).event, event::OpenWindow);
        Event e = rt::Queue().WaitFor(a->Id());
        EXPECT_EQ(e.window, a->Id());
        EXPECT_EQ(e.field, 3);
        // b's event is still queued after a's two waits.
        EXPECT_TRUE(rt::Queue().HasEventFor(b->Id()));
        rt::Release(a);
        rt::Release(b);
    });
}

TEST(Runtime, InputOnHiddenOrDisabledControlsIsDropped)
{
    onRuntimeThread([] {
        WindowPtr w = rt::Prepare(sampleLayout());
        w->Open();
        (void)rt::Queue().WaitFor(w->Id());  // the open event
        w->SetHidden(3, true);
        // Input on a hidden control adds nothing to the queue, and the same holds for the disabled
        // control and the unknown field 42 below.
        rt::InputAccepted(w->Id(), 3);
        w->SetHidden(3, false);
        w->SetDisabled(3, true);
        rt::InputAccepted(w->Id(), 3);
        rt::InputAccepted(w->Id(), 42);  // no such control
        EXPECT_FALSE(rt::Queue().HasEventFor(w->Id()));
        w->SetDisabled(3, false);
        rt::InputAccepted(w->Id(), 3);
        // Once the control is enabled again, the same input does reach the queue.
        EXPECT_EQ(rt::Queue().WaitFor(w->Id()).field, 3);
        rt::Release(w);
    });
}

TEST(Runtime, TimerPostsOneEventPerTickWithoutPilingUp)
{
    // With the manual clock, time moves only through Advance, so the tick can be placed exactly.
    // The real clock is restored after the thread ends.
    timers::UseManualClock(true);
    onRuntimeThread([] {
        WindowPtr w = rt::Prepare(sampleLayout());
        w->Open();
        (void)rt::Queue().WaitFor(w->Id());
        w->SetTimer(2000);
        // With SetTimer(2000), the first tick comes only after 20000 units of Advance: 19999 gives
        // no event, and one more unit gives it.
        timers::Advance(19999);
        EXPECT_FALSE(rt::Queue().HasEventFor(w->Id()));
        timers::Advance(1);
        timers::Advance(20000);  // a second tick while the first waits: still one event
        EXPECT_EQ(rt::Queue().WaitFor(w->Id()).event, event::Timer);
        EXPECT_FALSE(rt::Queue().HasEventFor(w->Id()));
        rt::Release(w);
    });
    timers::UseManualClock(false);
    // Stops the timer machinery after the real clock is back, so no tick reaches later tests.
    timers::Shutdown();
}

// Execute: Setup, the loop only when Setup gave 0, Teardown always; RESPONSE or 2.
TEST(WindowController, ExecuteRunsTheLoopOnlyAfterASuccessfulSetup)
{
    // Logs each hook it overrides, then forwards to the base class, so the order in which Execute
    // calls them can be compared.
    struct Recorder : WindowController {
        using WindowController::WindowController;
        std::vector<std::string> calls;
        int setupResult = 0;
        int Setup() override
        {
            calls.push_back("Setup");
            WindowController::Setup();
            // Only a successful setup opens the window, makes control 3 a close button with result
            // 7, and queues one Accepted on it, so the loop has exactly one event to handle and
            // ends with 7.
            if (setupResult == 0) {
                Win()->Open();
                AddCloseButton(3, 7);
                rt::Post(event::Accepted, 3, Win());
            }
            return setupResult;
        }
        int OnAccepted() override
        {
            // Accepted() gives the field of the event being handled, 3 here.
            calls.push_back("OnAccepted " + std::to_string(rt::Accepted()));
            return WindowController::OnAccepted();
        }
        int Teardown() override
        {
            calls.push_back("Teardown");
            return WindowController::Teardown();
        }
    };
    onRuntimeThread([] {
        for (int setupResult : {0, 4}) {
            WindowPtr w = rt::Prepare(sampleLayout());
            Recorder r(w);
            r.setupResult = setupResult;
            const int result = r.Execute();
            if (setupResult == 0) {
                EXPECT_EQ(result, 7);
                EXPECT_EQ(r.calls, (std::vector<std::string>{"Setup", "OnAccepted 3", "Teardown"}));
            } else {
                // A nonzero setup result makes Execute return 2 without running the loop, but
                // Teardown is still called.
                EXPECT_EQ(result, 2);
                EXPECT_EQ(r.calls, (std::vector<std::string>{"Setup", "Teardown"}));
            }
            EXPECT_EQ(r.WindowController::Teardown(), level::Notify);  // a second tear-down
            rt::Release(w);
        }
    });
}

// A help action that shows nothing tells the user why, and the window goes on.
TEST(WindowController, HelpThatCannotBeShownIsExplained)
{
    NullDisplay display;
    rt::SetDisplay(&display);
    // The folder is named with the process id. The working directory moves into it so that the
    // relative help file names below resolve there. It is restored before the folder is removed.
    const auto folder = std::filesystem::temp_directory_path() / ("quillery-help-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    {
        std::ofstream("book.hlp") << "help";
        std::ofstream("opener") << "#!/bin/sh\nexit 3\n";  // "no program opens it"
        // The script needs its execute bit for the opener to run and exit with 3.
        std::filesystem::permissions("opener", std::filesystem::perms::owner_all);
        SetOpenerForTest((folder / "opener").string());
    }
    struct Case {
        const char* helpFile;
        const char* text;
    };
    // The rows are: no help file set, a file name that does not exist in the folder, and an
    // existing file that the opener fails to open with exit 3. Each produces one exclamation
    // message and no exception.
    const Case cases[] = {
        {"", "This program has no help file."},
        {"missing.hlp", "The help file missing.hlp cannot be found."},
        {"book.hlp", "The help file book.hlp cannot be shown:|no program on this computer opens it."},
    };
    for (const Case& c : cases) {
        help::SetHelpFile(c.helpFile, "");
        display.Clear();
        // A controller made without a window still performs the help action.
        WindowController w;
        w.PerformStandardAction(stdaction::HelpContents);
        ASSERT_EQ(display.Messages().size(), 1u) << c.helpFile;
        EXPECT_EQ(display.Messages()[0].text, c.text);
        EXPECT_EQ(display.Messages()[0].icon, MessageIcon::Exclamation);
    }
    // Restores the opener, the help file, the working folder and the display, because all four are
    // process-wide.
    SetOpenerForTest("");
    help::SetHelpFile("", "");
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
    rt::SetDisplay(nullptr);
}

// A thread that waits for an answer outside the display (a preview, a file dialog)
// is answered by its cancel hook when the runtime ends the other threads.
TEST(Runtime, EndingTheThreadsRunsTheCancelHooks)
{
    // answer is set only by the cancel hook, so the thread stays blocked in future.get until
    // EndOtherThreads runs the hooks.
    std::promise<int> answer;
    std::future<int> future = answer.get_future();
    std::atomic<int> got{-1};
    std::promise<void> registered;
    rt::StartThread(
        [&] {
            const int hook = rt::AddCancelHook([&answer] { answer.set_value(0); });
            registered.set_value();
            got = future.get();
            rt::RemoveCancelHook(hook);
        },
        25000);
    // Waiting for registration guarantees the hook exists before the threads are ended; otherwise
    // nothing would answer the blocked thread.
    registered.get_future().wait();
    rt::EndOtherThreads();  // returns only when the waiting thread has ended
    EXPECT_EQ(got.load(), 0);
    // EndOtherThreads leaves the runtime closing down; this resets that state for the tests that
    // follow.
    rt::ResetClosingDown();
}

#pragma once
// For tests that need Qt's GUI thread: the test program's main thread becomes the GUI
// thread (a QApplication on the offscreen platform, with the GUI bridge attached),
// and PumpUntil waits for a condition while that thread keeps handling Qt events and
// bridge requests, so runtime threads that wait on the display are served.
//
// Including this header registers the environment once per test program.

#include "platform/display/GuiBridge.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>

namespace testsupport {

class QtAppEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "test";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        platform::gui::Attach();
    }
    void TearDown() override
    {
        platform::gui::Detach();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete app_;
        app_ = nullptr;
    }

private:
    QApplication* app_ = nullptr;
};

inline ::testing::Environment* const kQtAppEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtAppEnvironment);

// Handles Qt events and bridge requests until `ready` holds or `timeout` passes.
// A short heartbeat wakes the loop for conditions that other threads change.
inline bool PumpUntil(const std::function<bool()>& ready,
                      std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    QTimer heartbeat;
    heartbeat.start(5);
    while (!ready()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return ready();
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

template <typename T>
bool PumpUntilReady(const std::future<T>& future,
                    std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    return PumpUntil([&] { return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                     timeout);
}

// Deletes the widgets that asked for deleteLater (closed dialogs, for instance).
inline void FlushDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace testsupport

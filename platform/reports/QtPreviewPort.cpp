#include "platform/reports/QtPreviewPort.h"

#include "platform/display/GuiBridge.h"
#include "platform/reports/PreviewWindow.h"
#include "platform/runtime/Runtime.h"

#include <QPointer>

#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <memory>

namespace platform {
namespace {

// Open previews by request number; touched on the GUI thread only.
std::map<int, QPointer<PreviewWindow>>& openPreviews()
{
    static std::map<int, QPointer<PreviewWindow>> windows;
    return windows;
}

std::atomic<int> g_nextRequest{1};

// How often a waiting thread looks whether the program is closing down. The answer
// itself wakes it at once; this only bounds how long a closing program waits.
constexpr auto kCloseDownCheck = std::chrono::milliseconds(100);
constexpr auto kCloseDownWait = std::chrono::seconds(2);

}  // namespace

int QtPreviewPort::ShowPreview(const PreviewRequest& request)
{
    const int id = g_nextRequest++;
    // Only the opening task and then the window hold the promise: a task the bridge
    // drops unrun breaks it, which wakes the waiting thread as well.
    auto promise = std::make_shared<std::promise<int>>();
    std::future<int> answer = promise->get_future();
    const bool posted = gui::Post([id, request, promise]() mutable {
        auto* window = new PreviewWindow(std::move(request), [promise](int value) { promise->set_value(value); });
        openPreviews()[id] = window;
        QObject::connect(window, &QObject::destroyed, [id] { openPreviews().erase(id); });
        window->show();
        window->raise();
        window->activateWindow();
    });
    promise.reset();
    if (!posted)
        return preview::Exit;
    while (answer.wait_for(kCloseDownCheck) != std::future_status::ready) {
        if (rt::ClosingDown()) {
            const bool closing = gui::Post([id] {
                auto it = openPreviews().find(id);
                if (it != openPreviews().end() && it->second)
                    it->second->close();
            });
            // The close answers Exit. A display that stopped serving cannot close it:
            // the program is ending, so the answer is Exit all the same.
            if (!closing || answer.wait_for(kCloseDownWait) != std::future_status::ready)
                return preview::Exit;
            break;
        }
    }
    try {
        return answer.get() == preview::Print ? preview::Print : preview::Exit;
    } catch (const std::future_error&) {
        return preview::Exit;
    }
}

QtPreviewPort& QtPreviewPort::Instance()
{
    static QtPreviewPort port;
    return port;
}

}  // namespace platform

#include "platform/reports/QtPreviewPort.h"

#include "platform/display/GuiBridge.h"
#include "platform/display/QtScreen.h"
#include "platform/reports/PreviewWindow.h"
#include "platform/runtime/Runtime.h"

#include <QPointer>
#include <QWidget>

#include <atomic>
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

}  // namespace

QtPreviewPort::QtPreviewPort(QtScreen* screen) : screen_(std::make_shared<QtScreen*>(screen)) {}

QtPreviewPort::~QtPreviewPort() = default;

int QtPreviewPort::ShowPreview(const PreviewRequest& request)
{
    const int id = g_nextRequest++;
    // Only the opening task and then the window hold the promise: a task the bridge
    // drops unrun breaks it, which wakes the waiting thread as well.
    auto promise = std::make_shared<std::promise<int>>();
    std::future<int> answer = promise->get_future();
    std::weak_ptr<QtScreen*> screen = screen_;
    const bool posted = gui::Post([id, request, promise, screen]() mutable {
        QWidget* owner = nullptr;
        if (const std::shared_ptr<QtScreen*> s = screen.lock(); s && *s && request.window != 0)
            if (QWidget* widget = (*s)->WindowWidget(request.window))
                owner = widget->window();
        auto* window = new PreviewWindow(std::move(request), [promise](int value) { promise->set_value(value); },
                                         owner);
        openPreviews()[id] = window;
        QObject::connect(window, &QObject::destroyed, [id] { openPreviews().erase(id); });
        window->show();
        window->raise();
        window->activateWindow();
    });
    promise.reset();
    if (!posted)
        return preview::Exit;
    // When the program ends while the preview is open, the runtime closes it, which
    // answers Exit. A display that stopped serving drops the close unrun; the promise,
    // held only by the window, is then broken, which wakes this thread all the same.
    const int hook = rt::AddCancelHook([id] {
        gui::Post([id] {
            auto it = openPreviews().find(id);
            if (it != openPreviews().end() && it->second)
                it->second->close();
        });
    });
    answer.wait();
    rt::RemoveCancelHook(hook);
    try {
        return answer.get() == preview::Print ? preview::Print : preview::Exit;
    } catch (const std::future_error&) {
        return preview::Exit;
    }
}

}  // namespace platform

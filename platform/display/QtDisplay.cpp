#include "platform/display/QtDisplay.h"

#include "platform/display/DesignedLook.h"
#include "platform/display/GuiBridge.h"
#include "platform/display/MdiChildWindow.h"
#include "platform/display/PendingRequests.h"
#include "platform/display/QtDialogs.h"
#include "platform/display/QtFileDialog.h"
#include "platform/display/QtWindowView.h"
#include "platform/display/WallpaperMdiArea.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/ThreadWindow.h"

#include <QDialog>
#include <QPointer>
#include <QtGlobal>

#include <map>

namespace platform {

// What the display keeps on the GUI thread.
struct QtDisplay::GuiSide {
    std::map<int, std::unique_ptr<QtWindowView>> views;
    std::map<int, QPointer<QDialog>> dialogs;  // by request id
    std::function<std::shared_ptr<QPrinter>()> makePrinter;
    std::shared_ptr<QPrinter> printer;

    QtWindowView* view(int id) const
    {
        auto it = views.find(id);
        return it == views.end() ? nullptr : it->second.get();
    }

    // The window on the desktop that windows and dialogs belonging to runtime window
    // `id` stand over: its own, or for a page its frame's. Null when none is shown.
    QWidget* ownerWidget(int id) const
    {
        QtWindowView* v = id != 0 ? view(id) : nullptr;
        return v && v->Top() ? v->Top()->window() : nullptr;
    }

    // The MDI area that a window's arranging actions work on: the frame's own, the
    // one a child window stands in, else the first frame's.
    WallpaperMdiArea* areaFor(int id) const
    {
        if (QtWindowView* v = view(id)) {
            if (v->MdiArea())
                return v->MdiArea();
            if (auto* sub = dynamic_cast<MdiChildWindow*>(v->Top()))
                if (auto* area = dynamic_cast<WallpaperMdiArea*>(sub->mdiArea()))
                    return area;
        }
        for (const auto& [other, v] : views)
            if (v->MdiArea())
                return v->MdiArea();
        return nullptr;
    }

    // The printer that the printer set-up dialog sets up: the system's default until
    // the user picks another.
    QPrinter* chosenPrinter()
    {
        if (!printer && makePrinter)
            printer = makePrinter();
        return printer.get();
    }

    // Closes the dialogs shown for these requests. A closing dialog's handler takes it
    // off the list too: each one comes off before it closes.
    void closeDialogs(const std::vector<int>& ids)
    {
        for (int id : ids) {
            auto it = dialogs.find(id);
            if (it == dialogs.end())
                continue;
            QPointer<QDialog> dialog = it->second;
            dialogs.erase(it);
            if (dialog)
                dialog->reject();  // deletes itself (WA_DeleteOnClose)
        }
    }

    void closeAllDialogs()
    {
        std::vector<int> ids;
        for (const auto& [id, dialog] : dialogs)
            ids.push_back(id);
        closeDialogs(ids);
    }
};

QtDisplay::QtDisplay(const ScreenPorts& ports)
    : gui_(std::make_shared<GuiSide>()), pending_(std::make_shared<PendingRequests>())
{
    gui::Attach();
    gui::AssertGuiThread("QtDisplay::QtDisplay");
    designedlook::Install();
    gui_->makePrinter = ports.makePrinter;
    printSetup_ = ports.printSetup;
    if (ports.previews)
        previews_ = ports.previews(*this);
    if (ports.printer)
        printer_ = ports.printer(*this);
    if (ports.browsers)
        browsers_ = ports.browsers(*this);
}

QtDisplay::~QtDisplay()
{
    gui::AssertGuiThread("QtDisplay::~QtDisplay");
    if (&rt::Display() == this)
        rt::SetDisplay(nullptr);
    pending_->CancelAll();
    gui_->closeAllDialogs();
    // Child windows go before their frames (which would take them along anyway).
    for (auto it = gui_->views.begin(); it != gui_->views.end();) {
        if (it->second->Kind() != WindowKind::AppFrame)
            it = gui_->views.erase(it);
        else
            ++it;
    }
    gui_->views.clear();
    // The ports may use this display's widgets: they go while it is whole.
    browsers_.reset();
    printer_.reset();
    previews_.reset();
    gui_.reset();  // tasks still queued for this display find it gone
}

bool QtDisplay::post(std::function<void(GuiSide&)> task)
{
    std::weak_ptr<GuiSide> weak = gui_;
    return gui::Post([weak, task = std::move(task)] {
        if (std::shared_ptr<GuiSide> side = weak.lock())
            task(*side);
    });
}

std::future<int> QtDisplay::showWaitedDialog(int cancelAnswer, DialogOpener open)
{
    PendingRequests::Ticket ticket = pending_->Add(cancelAnswer);
    std::shared_ptr<PendingRequests> pending = pending_;
    const int id = ticket.id;
    std::weak_ptr<GuiSide> weak = gui_;
    const bool shown = post([pending, id, weak, cancelAnswer, open = std::move(open)](GuiSide& g) {
        if (!pending->IsWaiting(id))
            return;  // cancelled before it could show
        // Answered, or gone: the request is settled and off the list.
        const auto settle = [pending, id, weak](int answer) {
            pending->Answer(id, answer);
            if (auto side = weak.lock())
                side->dialogs.erase(id);
        };
        QDialog* dialog = open(g, settle);
        if (!dialog)
            return;
        g.dialogs[id] = dialog;
        // A dialog that goes with the window it stands over, unanswered, cancels.
        QObject::connect(dialog, &QObject::destroyed, [settle, cancelAnswer] { settle(cancelAnswer); });
    });
    if (!shown)  // nobody to show it to (the bridge is gone): nobody can answer either
        pending_->Answer(id, cancelAnswer);
    return std::move(ticket.answer);
}

void QtDisplay::WindowOpened(const WindowState& window)
{
    post([window](GuiSide& g) {
        if (g.views.count(window.id))
            return;
        WallpaperMdiArea* area = nullptr;
        if (window.layout.kind == WindowKind::MdiChild && window.frame != 0)
            if (QtWindowView* frame = g.view(window.frame))
                area = frame->MdiArea();
        // A page inside its frame needs no owner; a window on the desktop stands over
        // the one it belongs to.
        QWidget* owner = area ? nullptr : g.ownerWidget(window.ownerWindow);
        auto view = std::make_unique<QtWindowView>(window, area, owner);
        QtWindowView* shown = view.get();
        g.views[window.id] = std::move(view);
        shown->Show(window.focus);
    });
}

void QtDisplay::WindowChanged(const WindowState& window)
{
    post([window](GuiSide& g) {
        if (QtWindowView* v = g.view(window.id))
            v->ApplyWindow(window);
    });
}

void QtDisplay::ControlChanged(int window, const ControlState& control)
{
    post([window, control](GuiSide& g) {
        if (QtWindowView* v = g.view(window))
            v->ApplyControl(control);
    });
}

void QtDisplay::FocusChanged(int window, int field)
{
    post([window, field](GuiSide& g) {
        if (QtWindowView* v = g.view(window))
            v->Focus(field);
    });
}

void QtDisplay::WindowClosed(int window)
{
    post([window](GuiSide& g) { g.views.erase(window); });
}

void QtDisplay::CursorChanged(const std::string&)
{
    // Not shown yet: the widgets keep Qt's own cursors, as they did before the
    // runtime told the display of cursor changes.
}

void QtDisplay::StandardAction(int window, int action)
{
    if (action == stdaction::PrintSetup) {
        if (!printSetup_ || !gui_->makePrinter)
            return;  // nothing to set up in a program that does not print
        const auto open = [window, setup = printSetup_](GuiSide& g, std::function<void(int)> onAnswer) -> QDialog* {
            QPrinter* printer = g.chosenPrinter();
            if (!printer) {
                // The printer support could not be loaded (standard error has said
                // why): the user gets a word instead of the dialog.
                MessageBoxRequest box;
                box.caption = "Print Setup";
                box.text = "Printing is not installed.";
                box.icon = MessageIcon::Exclamation;
                return OpenMessageBox(box, g.ownerWidget(window), [onAnswer = std::move(onAnswer)](int) { onAnswer(0); });
            }
            return setup(printer, g.ownerWidget(window), std::move(onAnswer));
        };
        const std::future<int> answer = showWaitedDialog(0, open);
        // The GUI thread cannot wait on itself: there the dialog just opens.
        if (!gui::IsGuiThread())
            answer.wait();
        return;
    }
    if (action != stdaction::Tile && action != stdaction::Cascade && action != stdaction::ArrangeIcons)
        return;  // the window list shows in its menu; help and close are not the display's
    std::weak_ptr<GuiSide> weak = gui_;
    gui::Call<void>([weak, window, action] {
        std::shared_ptr<GuiSide> g = weak.lock();
        WallpaperMdiArea* area = g ? g->areaFor(window) : nullptr;
        if (!area)
            return;
        if (action == stdaction::Tile)
            area->tileSubWindows();
        else if (action == stdaction::Cascade)
            area->cascadeSubWindows();
        else
            area->ArrangeIcons();
    });
}

int QtDisplay::MessageBox(const MessageBoxRequest& asked)
{
    const int cancelAnswer = MessageBoxCancelAnswer(asked);
    if (gui::IsGuiThread()) {
        qWarning("QtDisplay::MessageBox: asked on the GUI thread, which cannot wait; cancelled");
        return cancelAnswer;
    }
    MessageBoxRequest request = asked;
    if (request.window == 0)
        request.window = OwnerWindow();
    const auto open = [request](GuiSide& g, std::function<void(int)> onAnswer) {
        return OpenMessageBox(request, g.ownerWidget(request.window), std::move(onAnswer));
    };
    return showWaitedDialog(cancelAnswer, open).get();
}

std::optional<std::string> QtDisplay::ChooseFile(const FileDialogRequest& request)
{
    std::weak_ptr<GuiSide> weak = gui_;
    const int window = request.window;
    return AskQtFileDialog(request, [weak, window]() -> QWidget* {
        std::shared_ptr<GuiSide> g = weak.lock();
        return g ? g->ownerWidget(window) : nullptr;
    });
}

void QtDisplay::CancelPendingRequests()
{
    // Answer first, on the calling thread: the waiting threads go on at once, even
    // while the GUI thread is busy; the dialogs are closed after.
    const std::vector<int> ids = pending_->CancelAll();
    if (ids.empty())
        return;
    if (gui::IsGuiThread())
        gui_->closeDialogs(ids);
    else
        post([ids](GuiSide& g) { g.closeDialogs(ids); });
}

PreviewPort& QtDisplay::Previews()
{
    return previews_ ? *previews_ : nullPreviews_;
}

PrinterPort& QtDisplay::Printer()
{
    return printer_ ? *printer_ : nullPrinter_;
}

BrowserPort& QtDisplay::Browsers()
{
    return browsers_ ? *browsers_ : nullBrowsers_;
}

QWidget* QtDisplay::WindowWidget(int window) const
{
    gui::AssertGuiThread("QtDisplay::WindowWidget");
    QtWindowView* v = gui_->view(window);
    return v ? v->Top() : nullptr;
}

QWidget* QtDisplay::WindowContents(int window) const
{
    gui::AssertGuiThread("QtDisplay::WindowContents");
    QtWindowView* v = gui_->view(window);
    return v ? v->Body() : nullptr;
}

QWidget* QtDisplay::ControlWidget(int window, int field) const
{
    gui::AssertGuiThread("QtDisplay::ControlWidget");
    QtWindowView* v = gui_->view(window);
    return v ? v->Control(field) : nullptr;
}

QAction* QtDisplay::MenuAction(int window, int field) const
{
    gui::AssertGuiThread("QtDisplay::MenuAction");
    QtWindowView* v = gui_->view(window);
    return v ? v->Action(field) : nullptr;
}

QMdiArea* QtDisplay::FrameArea(int window) const
{
    gui::AssertGuiThread("QtDisplay::FrameArea");
    QtWindowView* v = gui_->view(window);
    return v ? v->MdiArea() : nullptr;
}

QPrinter* QtDisplay::ChosenPrinter()
{
    gui::AssertGuiThread("QtDisplay::ChosenPrinter");
    return gui_->chosenPrinter();
}

}  // namespace platform

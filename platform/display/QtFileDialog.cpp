#include "platform/display/QtFileDialog.h"

#include "platform/display/GuiBridge.h"
#include "platform/display/QtFileFilter.h"
#include "platform/runtime/Runtime.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QStringList>

#include <atomic>
#include <future>
#include <map>
#include <memory>

namespace platform {
namespace {

using Reply = std::function<void(std::optional<std::string>)>;

// Open dialogs by request number; GUI thread only.
std::map<int, QPointer<QFileDialog>>& openDialogs()
{
    static std::map<int, QPointer<QFileDialog>> dialogs;
    return dialogs;
}

std::atomic<int> g_nextDialog{1};

// GUI thread: shows the dialog and answers `reply` exactly once, when the user
// finishes it or when it goes away with its window.
void openQtDialog(int id, const FileDialogRequest& request, QWidget* parent, Reply reply)
{
    gui::AssertGuiThread("FileDialog");
    auto* dialog = new QFileDialog(parent, QString::fromStdString(request.title),
                                   QString::fromStdString(request.folder),
                                   QString::fromStdString(QtFileFilter(request.filter)));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    openDialogs()[id] = dialog;
    QObject::connect(dialog, &QObject::destroyed, [id] { openDialogs().erase(id); });
    const bool save = (request.flags & filedialog::Save) != 0;
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode((request.flags & filedialog::Directory) ? QFileDialog::Directory
                        : save                                  ? QFileDialog::AnyFile
                                                                : QFileDialog::ExistingFile);
    if (!request.file.empty())
        dialog->selectFile(QFileInfo(QString::fromStdString(request.file)).fileName());

    auto once = std::make_shared<Reply>(std::move(reply));
    auto answer = [once](std::optional<std::string> value) {
        if (!*once)
            return;
        Reply r = std::move(*once);
        *once = nullptr;
        r(std::move(value));
    };
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, answer](int result) {
        const QStringList files = dialog->selectedFiles();
        if (result == QDialog::Accepted && !files.isEmpty())
            answer(files.front().toStdString());
        else
            answer(std::nullopt);
    });
    // Closed together with its window (or the whole display): the thread that
    // waits must not wait for ever.
    QObject::connect(dialog, &QObject::destroyed, [answer] { answer(std::nullopt); });
    dialog->open();
}

}  // namespace

std::optional<std::string> AskQtFileDialog(const FileDialogRequest& request, std::function<QWidget*()> parent)
{
    if (gui::IsGuiThread())
        return std::nullopt;  // the GUI thread cannot wait on its own dialog
    auto promise = std::make_shared<std::promise<std::optional<std::string>>>();
    std::future<std::optional<std::string>> future = promise->get_future();
    // Only the task (and then the dialog) holds the promise: a task dropped unrun
    // breaks it, which wakes us with a cancel.
    const int id = g_nextDialog++;
    const bool queued = gui::Post([id, request, parent = std::move(parent), promise = std::move(promise)]() mutable {
        openQtDialog(id, request, parent ? parent() : nullptr,
                     [promise](std::optional<std::string> value) { promise->set_value(std::move(value)); });
    });
    if (!queued)
        return std::nullopt;
    // When the program ends while the dialog is open, the runtime cancels it.
    const int hook = rt::AddCancelHook([id] {
        gui::Post([id] {
            auto it = openDialogs().find(id);
            if (it != openDialogs().end() && it->second)
                it->second->reject();
        });
    });
    std::optional<std::string> result;
    try {
        result = future.get();
    } catch (const std::future_error&) {
        result = std::nullopt;
    }
    rt::RemoveCancelHook(hook);
    return result;
}

}  // namespace platform

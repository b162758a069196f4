/*
 * Lets a runtime thread ask the user for a file and wait for the answer. FileDialog builds a
 * request from the current folder and the variable's value. AskFileDialog prefers an installed
 * test answer; otherwise askQt posts openQtDialog to the GUI thread and blocks on a future. That
 * future is fulfilled exactly once: when the user finishes the dialog, when the runtime's cancel
 * hook rejects it, or when the dialog is destroyed with its window. A picked path is made absolute
 * and, unless KeepDir is set, its folder is handed to SetPath.
 */
#include "platform/display/FileDialog.h"

#include "platform/display/GuiBridge.h"
#include "platform/display/QtDisplay.h"
#include "platform/display/ThreadWindow.h"
#include "platform/os/CurrentFolder.h"
#include "platform/runtime/Runtime.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QStringList>

#include <atomic>
#include <filesystem>
#include <map>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {
namespace {

struct TestAnswer {
    std::mutex mutex;
    // Empty unless set through SetFileDialogAnswerForTest; while it is empty, AskFileDialog uses
    // the real dialog.
    FileDialogAnswer answer;
};

TestAnswer& testAnswer()
{
    static TestAnswer a;
    return a;
}

using Reply = std::function<void(std::optional<std::string>)>;

// Open dialogs by request number; GUI thread only.
std::map<int, QPointer<QFileDialog>>& openDialogs()
{
    static std::map<int, QPointer<QFileDialog>> dialogs;
    return dialogs;
}

// Request numbers are drawn concurrently by runtime threads; each one keys openDialogs so that the
// cancel hook can find its dialog.
std::atomic<int> g_nextDialog{1};

// GUI thread: shows the dialog and answers `reply` exactly once, when the user
// finishes it or when it goes away with its window.
void openQtDialog(int id, const FileDialogRequest& request, int window, Reply reply)
{
    gui::AssertGuiThread("FileDialog");
    auto* display = dynamic_cast<QtDisplay*>(&rt::Display());
    QWidget* parent = display && window != 0 ? display->WindowWidget(window) : nullptr;
    auto* dialog = new QFileDialog(parent, QString::fromStdString(request.title),
                                   QString::fromStdString(request.folder),
                                   QString::fromStdString(QtFileFilter(request.filter)));
    // The dialog deletes itself once closed, and its destroyed signal then removes it from
    // openDialogs.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    openDialogs()[id] = dialog;
    QObject::connect(dialog, &QObject::destroyed, [id] { openDialogs().erase(id); });
    const bool save = (request.flags & filedialog::Save) != 0;
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Directory takes precedence over Save, and an open request without Directory accepts only an
    // existing file.
    dialog->setFileMode((request.flags & filedialog::Directory) ? QFileDialog::Directory
                        : save                                  ? QFileDialog::AnyFile
                                                                : QFileDialog::ExistingFile);
    // Only the file name is preselected; the folder comes from request.folder.
    if (!request.file.empty())
        dialog->selectFile(QFileInfo(QString::fromStdString(request.file)).fileName());

    // Shared by the finished and destroyed handlers: the first to fire consumes the reply, so the
    // later destroyed signal finds it empty and does nothing.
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
    // open() shows the dialog window-modally and returns at once, so no nested event loop runs on
    // the GUI thread.
    dialog->open();
}

std::optional<std::string> askQt(const FileDialogRequest& request, int window)
{
    // Answers as a cancel instead of deadlocking.
    if (gui::IsGuiThread())
        return std::nullopt;  // the GUI thread cannot wait on its own dialog
    auto promise = std::make_shared<std::promise<std::optional<std::string>>>();
    std::future<std::optional<std::string>> future = promise->get_future();
    // Only the task (and then the dialog) holds the promise: a task dropped unrun
    // breaks it, which wakes us with a cancel.
    const int id = g_nextDialog++;
    const bool queued = gui::Post([id, request, window, promise = std::move(promise)]() mutable {
        openQtDialog(id, request, window,
                     [promise](std::optional<std::string> value) { promise->set_value(std::move(value)); });
    });
    // A task that Post did not queue means there is no dialog to wait for, so the call answers as
    // a cancel.
    if (!queued)
        return std::nullopt;
    // When the program ends while the dialog is open, the runtime cancels it.
    const int hook = rt::AddCancelHook([id] {
        gui::Post([id] {
            auto it = openDialogs().find(id);
            // The QPointer is null once the dialog has already been deleted.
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

}  // namespace

void SetFileDialogAnswerForTest(FileDialogAnswer answer)
{
    TestAnswer& a = testAnswer();
    std::lock_guard lock(a.mutex);
    a.answer = std::move(answer);
}

std::optional<std::string> AskFileDialog(const FileDialogRequest& request)
{
    FileDialogAnswer installed;
    {
        TestAnswer& a = testAnswer();
        std::lock_guard lock(a.mutex);
        installed = a.answer;
    }
    if (installed)
        return installed(request);
    // No attached GUI, or a display that is not Qt's, answers as a cancel.
    if (!gui::IsAttached() || !dynamic_cast<QtDisplay*>(&rt::Display()))
        return std::nullopt;  // no screen, nobody to pick a file
    const WindowPtr window = ThreadWindow();
    return askQt(request, window ? window->Id() : 0);
}

bool FileDialog(const std::string& title, std::string& variable, const std::string& filter, int flags)
{
    FileDialogRequest request;
    request.title = title;
    request.filter = filter;
    request.flags = flags;
    request.folder = CurrentFolder();
    request.file = variable;
    const std::optional<std::string> picked = AskFileDialog(request);
    // A cancel or an empty pick leaves the variable unchanged.
    if (!picked || picked->empty())
        return false;
    std::error_code ec;
    // A relative pick is resolved against the process's working directory; if that fails, the path
    // is kept exactly as picked.
    std::filesystem::path file = std::filesystem::absolute(*picked, ec);
    if (ec)
        file = *picked;
    variable = file.string();
    if (!(flags & filedialog::KeepDir) && file.has_parent_path())
        SetPath(file.parent_path().string());
    return true;
}

// Pairs of "description|patterns" become Qt filters: "Pages|*.htm;*.html|All|*.*" gives "Pages
// (*.htm *.html);;All (*.*)".
std::string QtFileFilter(const std::string& filter)
{
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        const auto bar = filter.find('|', start);
        parts.push_back(filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    std::string out;
    // Only complete pairs are used, so an odd trailing part is ignored, and an empty filter yields
    // an empty string.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        // An empty pair, such as the one a trailing "||" leaves, is skipped.
        if (parts[i].empty() && parts[i + 1].empty())
            continue;
        std::string patterns = parts[i + 1];
        for (char& c : patterns)
            if (c == ';')
                c = ' ';  // "*.htm;*.html": Qt separates patterns by blanks
        if (!out.empty())
            out += ";;";
        out += parts[i] + " (" + patterns + ")";
    }
    return out;
}

}  // namespace platform

// The viewer kit's document browser operations. The record in BrowserModel is the
// browser as far as the kit is concerned; the display's browser port shows it, when
// it can, while the calling runtime thread waits.

#include "platform/os/AsciiCase.h"
#include "platform/os/CurrentFolder.h"
#include "platform/os/SongsFolder.h"
#include "platform/os/Shell.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/ThreadWindow.h"
#include "platform/viewerkit/BrowserModel.h"
#include "platform/viewerkit/FeDispose.h"
#include "platform/viewerkit/FeViewer.h"

#include <filesystem>
#include <system_error>

namespace platform {
namespace {

BrowserPort& screen()
{
    return rt::Display().Browsers();
}

// A bare name is a file of the current folder, found in any letter case as the
// original file system found it ("PRICE.PDF" for "price.pdf"), or else of the
// installed songs folder. Anything else (a web address, a path) goes on as typed.
std::string findBareName(const std::string& path)
{
    const auto end = path.find_last_not_of(' ');
    if (end == std::string::npos)
        return path;
    const std::string name = path.substr(0, end + 1);
    if (name.find_first_of("/\\") != std::string::npos
        || ResolveDocumentAddress(name).kind != DocumentTarget::Kind::LocalFile)
        return path;
    return FindBareFile(name);
}

// Takes a browser down: its widget first, then its record.
void releaseBrowser(int id)
{
    const std::optional<BrowserRecord> record = browsers::Find(id);
    if (!record || !record->alive)
        return;
    if (record->onScreen)
        screen().Destroy(id);
    browsers::Update(id, [](BrowserRecord& r) {
        r.alive = false;
        r.onScreen = false;
    });
}

// The browser support of one thread, as FEDISPOSE releases it: every browser the
// thread made and never released.
void releaseThread(int thread)
{
    for (int id : browsers::LiveOf(thread))
        releaseBrowser(id);
}

std::string absolute(const std::string& file)
{
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::absolute(file, ec);
    return ec ? file : p.string();
}

}  // namespace

void FeViewer::HTML3INIT(const std::string& path, int control, int window)
{
    const int thread = rt::ThreadNumber();
    if (!objectq::Contains(thread))
        objectq::Add(thread, [thread] { releaseThread(thread); });
    if (browser_ != 0) {
        releaseBrowser(browser_);
        browser_ = 0;
    }
    const WindowPtr w = window != 0 ? rt::FindWindow(window) : ThreadWindow();
    if (!w || control == 0 || !w->HasField(control))
        return;
    const Rect rect = w->Control(control).rect;
    const int id = browsers::Add(thread, w->Id(), control, rect);
    browser_ = id;
    if (screen().Create(id, w->Id(), control, rect))
        browsers::Update(id, [](BrowserRecord& r) { r.onScreen = true; });
    if (path.find_first_not_of(' ') != std::string::npos)
        LOADHTML3(path, 0);
}

void FeViewer::LOADHTML3(const std::string& path, int controlToHide)
{
    const std::string address = CompleteDocumentAddress(findBareName(path), CurrentFolder());
    const std::optional<BrowserRecord> record = browser_ != 0 ? browsers::Find(browser_) : std::nullopt;
    const bool alive = record && record->alive;
    const WindowPtr w = alive ? rt::FindWindow(record->window) : ThreadWindow();
    if (w && controlToHide != 0)
        w->SetHidden(controlToHide, true);
    if (!alive)
        return;

    const int id = browser_;
    const bool widget = record->onScreen;
    const DocumentTarget target = ResolveDocumentAddress(address);
    switch (target.kind) {
    case DocumentTarget::Kind::None:
    case DocumentTarget::Kind::Web:
        if (widget)
            screen().Clear(id);
        browsers::Update(id, [&](BrowserRecord& r) {
            r.address = address;
            r.file.clear();
            r.kind = DocumentKind::Unreadable;
            r.shows = target.kind == DocumentTarget::Kind::Web ? BrowserRecord::Shows::WebAddress
                                                               : BrowserRecord::Shows::Nothing;
            ++r.loads;
        });
        // The result is the opener's business: a failure shows nothing here.
        if (target.kind == DocumentTarget::Kind::Web)
            OpenAddress(target.location);
        return;
    case DocumentTarget::Kind::LocalFile:
        break;
    }
    const std::string file = absolute(target.location);
    const DocumentKind kind = ProbeDocument(file);
    bool shown = kind != DocumentKind::Unreadable;
    if (widget)
        shown = screen().Show(id, file, kind);
    browsers::Update(id, [&](BrowserRecord& r) {
        r.address = address;
        r.file = file;
        r.kind = kind;
        r.shows = shown ? BrowserRecord::Shows::Document : BrowserRecord::Shows::Unreadable;
        ++r.loads;
    });
}

void FeViewer::HTML3RESIZE(int control, int left, int top, int right, int bottom)
{
    const std::optional<BrowserRecord> record = browser_ != 0 ? browsers::Find(browser_) : std::nullopt;
    if (!record || !record->alive)
        return;
    const WindowPtr w = rt::FindWindow(record->window);
    if (!w || !w->HasField(control))
        return;
    Rect rect = w->Control(control).rect;
    rect.x += left;
    rect.y += top;
    rect.w += right - left;
    rect.h += bottom - top;
    const int id = browser_;
    if (record->onScreen)
        screen().Place(id, rect);
    browsers::Update(id, [&](BrowserRecord& r) { r.rect = rect; });
}

void FeViewer::SETOCX(const std::string& kind)
{
    ocxKind_ = AsciiLower(kind);
}

void FeViewer::KILL()
{
    if (browser_ != 0) {
        releaseBrowser(browser_);
        browser_ = 0;
    }
    // The thread's support goes with its last browser; the next HTML3INIT on this
    // thread sets it up again.
    const int thread = rt::ThreadNumber();
    if (browsers::LiveOf(thread).empty())
        objectq::Remove(thread);
}

}  // namespace platform

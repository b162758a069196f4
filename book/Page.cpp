/*
 * Runs one page window of a book: RunPage makes the viewers, a toolbar dispatcher and a resizer,
 * and executes a PageWindow over them. Setup opens the window and posts an Accepted event for the
 * play field to itself, so the song starts as soon as the event loop runs. OnAccepted maps the
 * accepted field onto the page's next, play or sound button and either starts the next procedure
 * or plays a file through a viewer.
 */
#include "book/Page.h"

#include "book/Globals.h"
#include "platform/classlib/ProcedureWindow.h"

#include <algorithm>
#include <array>
#include <memory>

namespace book {

using namespace platform;

namespace {
constexpr unsigned char kOpenAndPlay = 1;
constexpr unsigned char kStopAndClose = 2;
}  // namespace

PageWindow::PageWindow(WindowPtr window, const PageEntry& entry, ToolbarDispatcher& toolbar, ControlResizer& resizer,
                       FeViewer& pageViewer, FeViewer* soundViewer)
    : WindowController(std::move(window)),
      entry_(entry),
      toolbar_(toolbar),
      resizer_(resizer),
      pageViewer_(pageViewer),
      soundViewer_(soundViewer)
{
}

int PageWindow::Setup()
{
    EnterProcedure(*this, entry_.procedure);
    if (const int rc = WindowController::Setup(); rc != 0)
        return rc;
    OpenProcedureWindow(*this, 1, &toolbar_);
    // The page presses its own Play: the song starts as soon as the loop runs.
    rt::Post(event::Accepted, entry_.playField, Win());
    ResizerSetup(*this, resizer_, 0, 0, 0);
    AttachResizer(&resizer_);
    ArmAlerts();
    return 0;
}

int PageWindow::Teardown()
{
    return LeaveProcedure(WindowController::Teardown());
}

int PageWindow::OnAccepted()
{
    const int rc = WindowController::OnAccepted();
    const int field = rt::Accepted();

    // The buttons are tested in ascending field order; at most one branch runs.
    enum class Branch { Next, Play, Sound };
    // A zero field marks a button the page lacks and is skipped; for example next 5, play 3, sound
    // 0 are tried as 3, then 5.
    std::array<std::pair<int, Branch>, 3> buttons{{{entry_.nextField, Branch::Next},
                                                   {entry_.playField, Branch::Play},
                                                   {entry_.soundField, Branch::Sound}}};
    std::sort(buttons.begin(), buttons.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [button, branch] : buttons) {
        if (button == 0 || field != button)
            continue;
        switch (branch) {
        case Branch::Next:
            // Each branch first syncs the page's fields from its controls, then acts.
            SyncFromControls();
            rt::Start(entry_.next, kProcedureStack);
            Refresh(0);
            break;
        case Branch::Play:
            SyncFromControls();
            Play(pageViewer_, entry_.song);
            break;
        case Branch::Sound:
            SyncFromControls();
            // soundViewer_ is set only when the entry has a nonzero sound field, which is the only
            // case in which this branch can be reached.
            if (soundViewer_)
                Play(*soundViewer_, entry_.sound);
            break;
        }
        break;
    }
    return rc;
}

// Stops and closes whatever the viewer held, then opens and plays the file, so a second press
// restarts the song; mediaResult_ keeps only the second call's result.
void PageWindow::Play(FeViewer& viewer, const std::string& file)
{
    mediaResult_ = viewer.MEDIAAPI("", kStopAndClose);
    mediaResult_ = viewer.MEDIAAPI(file, kOpenAndPlay);
}

void RunPage(const PageEntry& entry)
{
    RunProcedureWindow(entry.layout.label, "P1$WINDOW", [&entry](const WindowPtr& window) {
        ToolbarDispatcher toolbar;
        ControlResizer resizer;
        // The closing page of books A and B has a second viewer for its hidden sound
        // button; it is made before the page's own viewer and freed after it.
        std::unique_ptr<FeViewer> soundViewer = entry.soundField != 0 ? std::make_unique<FeViewer>() : nullptr;
        auto pageViewer = std::make_unique<FeViewer>();
        auto page = std::make_unique<PageWindow>(window, entry, toolbar, resizer, *pageViewer, soundViewer.get());
        const int response = page->Execute();
        pageViewer.reset();
        soundViewer.reset();
        page.reset();
        return response;
    });
}

}  // namespace book

#pragma once
// The page family: every lyric page and the closing page of a book is one procedure
// of this family, driven by its page entry. A page shows its lines over its picture,
// plays its song when it opens and on Play, and starts the next page on Next.

#include "book/Content.h"
#include "platform/classlib/WindowController.h"
#include "platform/viewerkit/FeViewer.h"

namespace book {

// The page procedure: runs on its own thread and returns when its window has closed.
void RunPage(const PageEntry& entry);

class PageWindow : public platform::WindowController {
public:
    PageWindow(platform::WindowPtr window, const PageEntry& entry, platform::ToolbarDispatcher& toolbar,
               platform::ControlResizer& resizer, platform::FeViewer& pageViewer,
               platform::FeViewer* soundViewer);

    int Setup() override;
    int Teardown() override;
    int OnAccepted() override;

private:
    // Stops whatever any page plays, then opens and plays `file` on the one alias.
    void Play(platform::FeViewer& viewer, const std::string& file);

    const PageEntry& entry_;
    platform::ToolbarDispatcher& toolbar_;
    platform::ControlResizer& resizer_;
    platform::FeViewer& pageViewer_;
    platform::FeViewer* soundViewer_;
    unsigned char mediaResult_ = 0;  // the media operation's results land here; nothing reads them
};

}  // namespace book

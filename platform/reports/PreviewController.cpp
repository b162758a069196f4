/*
 * Fills a preview request from the collected pages and the controller's zoom and window settings,
 * then blocks on the display's preview port for the answer. DisposePages and Teardown both release
 * the page list.
 */
#include "platform/reports/PreviewController.h"

#include "platform/contract/PreviewPort.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/ThreadWindow.h"

namespace platform {

int PreviewController::Display(const std::string& report, int zoom, int page, int across, int down)
{
    PreviewRequest request;
    request.report = report;
    request.pages = pages_;
    request.page = page;
    request.across = across;
    request.down = down;
    // A zoom of 0 or below falls back to the user's earlier zoom; when that is also 0, the preview
    // uses its own default.
    request.zoom = zoom > 0 ? zoom : USERPERCENTILE;
    request.allowUserZoom = ALLOWUSERZOOM != 0;
    request.maximize = MAXIMIZE != 0;
    request.thread = rt::ThreadNumber();
    request.window = OwnerWindow();
    // Any answer other than Print is returned as Exit.
    return rt::Display().Previews().ShowPreview(request) == preview::Print ? preview::Print : preview::Exit;
}

void PreviewController::DisposePages()
{
    pages_.clear();
    pages_.shrink_to_fit();
}

void PreviewController::Teardown()
{
    DisposePages();
}

}  // namespace platform

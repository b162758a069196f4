#pragma once
// What a report asks of whoever shows its print preview. The preview shows the pages
// and waits for the user: "Print" answers 1, "Exit" or closing the window answers 0.
// The calling runtime thread blocks until the answer comes; the preview itself runs
// on the display, which never nests an event loop for it.
//
// Which port answers: one a test installed; else the null port when the runtime's
// display is a NullDisplay; else the Qt preview window.

#include "platform/reports/ReportPage.h"

#include <string>
#include <vector>

namespace platform {

namespace preview {
constexpr int Exit = 0;
constexpr int Print = 1;
}  // namespace preview

struct PreviewRequest {
    std::string caption = "Report Preview";
    std::string report;  // the label of the report the pages come from
    std::vector<ReportPage> pages;
    int page = 1;        // the page shown first (1-based)
    int across = 1;      // pages side by side
    int down = 1;        // pages one below the other
    int zoom = 0;        // percent; 0: the preview's own default (the whole page)
    bool allowUserZoom = false;  // the zoom list is offered
    bool maximize = false;
    int thread = 0;      // the runtime thread that waits for the answer
};

class PreviewPort {
public:
    virtual ~PreviewPort() = default;
    // Shows the preview and returns preview::Print or preview::Exit.
    virtual int ShowPreview(const PreviewRequest& request) = 0;
};

// The port in use now (see above).
PreviewPort& Previews();
// Installs `port` for every later preview; nullptr goes back to the choice above.
void SetPreviewPort(PreviewPort* port);

}  // namespace platform

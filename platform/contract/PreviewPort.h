#pragma once
// The print preview, a port the display hands out (DisplayPort::Previews()). The
// preview shows a report's pages and waits for the user: "Print" answers 1, "Exit" or
// closing the window answers 0. The calling runtime thread blocks until the answer
// comes; the preview itself runs on the display, which never nests an event loop
// for it. Qt-free: the preview window that draws the pages lives with the reports.

#include "platform/contract/ReportPage.h"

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
    int window = 0;      // the window it stands over (0: none)
};

class PreviewPort {
public:
    virtual ~PreviewPort() = default;
    // Shows the preview and returns preview::Print or preview::Exit. Any runtime
    // thread; not the display's own thread, which cannot wait on itself. When the
    // program ends while the preview is open, it closes and answers Exit.
    virtual int ShowPreview(const PreviewRequest& request) = 0;
};

}  // namespace platform

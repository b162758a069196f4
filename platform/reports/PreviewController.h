#pragma once
// The class library's print preview: collects the pages a report directs into it and
// shows them through the preview port, returning the user's answer (1 Print, 0 Exit).
//
// Of its fields, ALLOWUSERZOOM offers the zoom list, USERPERCENTILE is a zoom the user
// chose before (used when the report sets none) and MAXIMIZE opens the window
// maximized. WINDOWPOSSET and WINDOWSIZESET say a stored place and size exist, and
// CONFIRMPAGES asks for a page range before printing; this library stores no window
// place and asks no page range, so those keep their cleared meaning.

#include "platform/contract/ReportPage.h"

#include <string>
#include <vector>

namespace platform {

class PreviewController {
public:
    int ALLOWUSERZOOM = 0;
    int USERPERCENTILE = 0;
    int WINDOWPOSSET = 0;
    int WINDOWSIZESET = 0;
    int CONFIRMPAGES = 0;
    int MAXIMIZE = 0;

    // The page list a report's pages are directed into.
    std::vector<ReportPage>& Pages() { return pages_; }

    // Shows the pages of `report` from `page`, `across` by `down` pages at `zoom`
    // percent (0: the preview's own default). Blocks until the user answers.
    int Display(const std::string& report, int zoom, int page = 1, int across = 1, int down = 1);

    // Drops the page images.
    void DisposePages();
    void Teardown();

private:
    std::vector<ReportPage> pages_;
};

}  // namespace platform

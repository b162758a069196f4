#pragma once
// What one opening of the document viewer owns: the procedure's variables and its
// objects. The viewer's hooks and its resizer work on it, as the procedure's
// routines work on the procedure's own data.

#include "menu/FixedText.h"
#include "menu/Hyperlinker.h"
#include "menu/ViewerResizer.h"
#include "platform/classlib/ToolbarDispatcher.h"
#include "platform/viewerkit/FeViewer.h"

#include <cstddef>
#include <memory>
#include <string>

namespace menu {

constexpr std::size_t kViewerTextSize = 255;

struct ViewerFrame {
    // The path entry's variable: bound to the entry, so a plain string, kept to
    // kViewerTextSize characters without its trailing blanks.
    std::string ViewerPath;
    PaddedText<kViewerTextSize> ChosenFile;    // the file dialog's variable
    PaddedText<kViewerTextSize> LookupFolder;  // folder of the last pick; blank before
    PaddedText<kViewerTextSize> SavedFolder;   // current folder saved by each lookup

    platform::ToolbarDispatcher ProcToolbar;
    ViewerResizer ProcResizer{*this};
    std::unique_ptr<Hyperlinker> Links;
    std::unique_ptr<platform::FeViewer> DocViewer;
};

}  // namespace menu

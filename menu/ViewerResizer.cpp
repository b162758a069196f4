#include "menu/ViewerResizer.h"

#include "menu/DocumentViewer.h"
#include "menu/ViewerFrame.h"

namespace menu {

int ViewerResizer::ResizeAll()
{
    const int rc = ControlResizer::ResizeAll();
    // Before the browser exists (a size change before the first open) this moves
    // nothing but the controls.
    if (frame_.DocViewer)
        frame_.DocViewer->HTML3RESIZE(viewerfield::Host);
    return rc;
}

}  // namespace menu

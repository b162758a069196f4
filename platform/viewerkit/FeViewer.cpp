#include "platform/viewerkit/FeViewer.h"

namespace platform {

// Defined here so the class's virtual table is emitted once, in this file, rather
// than in every program file that creates a viewer.
FeViewer::~FeViewer() = default;

}  // namespace platform

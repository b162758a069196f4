/*
 * Chooses the preview port for each call. A port installed through SetPreviewPort wins, and it
 * sits in an atomic pointer so any thread may read it; otherwise the kind of display decides.
 */
#include "platform/reports/PreviewPort.h"

#include "platform/display/NullDisplay.h"
#include "platform/reports/NullPreview.h"
#include "platform/reports/QtPreviewPort.h"
#include "platform/runtime/Runtime.h"

#include <atomic>

namespace platform {
namespace {
std::atomic<PreviewPort*> g_port{nullptr};
}

PreviewPort& Previews()
{
    if (PreviewPort* port = g_port.load())
        return *port;
    if (dynamic_cast<NullDisplay*>(&rt::Display()))
        return NullPreview::Instance();
    return QtPreviewPort::Instance();
}

void SetPreviewPort(PreviewPort* port)
{
    g_port = port;
}

}  // namespace platform

/*
 * Refuses every browser: Create and Show answer false, so the viewer kit keeps records only, and
 * the other calls do nothing.
 */
#include "platform/contract/NullBrowser.h"

namespace platform {

bool NullBrowser::Create(int, int, int, const Rect&)
{
    return false;
}

bool NullBrowser::Show(int, const std::string&, DocumentKind)
{
    return false;
}

void NullBrowser::Clear(int) {}

void NullBrowser::Place(int, const Rect&) {}

void NullBrowser::Destroy(int) {}

}  // namespace platform

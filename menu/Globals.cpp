/*
 * Storage for the viewer document text and the configured site address.
 */
#include "menu/Globals.h"

namespace menu {

ZText<20> ViewerDocument;

const char* const SiteBaseAddress = QUILLERY_SITE_BASE_ADDRESS;

}  // namespace menu

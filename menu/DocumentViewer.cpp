#include "menu/DocumentViewer.h"

namespace menu {

// The document viewer's window procedure goes here: its layout, its window with
// the browser host, the website link and Exit. Until it is written the snail-mail
// item opens nothing and the menu window goes straight on.
void WinPdf() {}

}  // namespace menu

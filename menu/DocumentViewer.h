#pragma once
// The document viewer ("Win:pdf"): the price list in an embedded browser, opened
// from the ordering menu's snail-mail item. It runs on the calling thread and
// returns when its window has closed.

namespace menu {

void WinPdf();

}  // namespace menu

#pragma once
// The viewer kit's viewer object. Programs derive their own viewer classes from it
// (a page's `PageViewer`, the menu's `DocViewer`) and call its operations; the
// operations are virtual so a derived class could replace one, as the kit allowed.
//
// The class is split by concern: the media operation lives in FeViewerMedia.cpp;
// the document-browser operations live in files of their own.

#include <cstdint>
#include <string>

namespace platform {

class FeViewer {
public:
    FeViewer() = default;
    virtual ~FeViewer();
    FeViewer(const FeViewer&) = default;
    FeViewer& operator=(const FeViewer&) = default;

    // ---- Media ---------------------------------------------------------------
    // Plays or stops a song through the media command interface, always under the
    // one process-wide alias "Mp3":
    //   action 1: "open mpegvideo!<fileName without trailing blanks> alias Mp3",
    //             then "play Mp3";
    //   action 2: "stop Mp3", then "close Mp3" (fileName is not used);
    //   any other action sends nothing.
    // Each command is cut to 127 characters, as the kit's command buffer was. Returns
    // 1 when the last command sent succeeded, otherwise 0 (also when nothing was
    // sent). Uses no state of the object, so it may be called on any thread.
    virtual unsigned char MEDIAAPI(const std::string& fileName, unsigned char action);

    // ---- Document browser ----------------------------------------------------
    // A browser laid over a window's host control that shows PDF files and local
    // HTML files, and hands web addresses to the user's own browser. Call these on
    // the runtime thread that owns the window; they wait for the display's answer.
    // No result: a file that cannot be shown leaves an empty area, never a message.
    // (FeViewerBrowser.cpp)

    // Settings. The browser shows every document the same way; the PDF and HTML2
    // settings belong to the kit's other viewing modes, and the log location to a
    // log this kit does not write: they are only kept.
    std::uint8_t TEMPDIRLOCATION = 0;
    std::uint8_t PDFTOOLBAR = 0;
    std::uint8_t PDFSCROLLBARS = 0;
    std::int32_t PDFZOOM = 0;
    std::string PDFVERSION;  // up to 50 characters
    std::uint8_t HTML2ACTIVE = 0;

    // Makes the browser over the rectangle of `control` of `window` (0: the calling
    // thread's window in front), shown, and loads `path` unless it is blank. The
    // thread's browser support is set up first (once per thread; FEDISPOSE releases
    // what is left of it). A browser the object already had is released. Without such a control no browser
    // is made, and later loads only hide the host.
    virtual void HTML3INIT(const std::string& path = {}, int control = 0, int window = 0);
    // Completes `path` (see CompleteDocumentAddress), hides `controlToHide` (0: none)
    // and sends the browser to the address: a local file is shown, a web address
    // goes to the user's own browser. Without a browser it only hides the control.
    virtual void LOADHTML3(const std::string& path, int controlToHide);
    // Lays the browser over `control`'s current rectangle, its edges moved by the
    // offsets (dialog units; right and bottom count outwards). Nothing without a
    // browser.
    virtual void HTML3RESIZE(int control, int left = 0, int top = 0, int right = 0, int bottom = 0);
    // Records the kind of browser that KILL releases ("Html3" is recorded "html3").
    virtual void SETOCX(const std::string& kind);
    // Releases the browser and the thread's browser support, so that a later
    // HTML3INIT on this thread starts afresh.
    virtual void KILL();

    // What the object holds: its browser (see BrowserModel.h; 0 when none) and the
    // kind SETOCX recorded.
    int Browser() const { return browser_; }
    const std::string& OcxKind() const { return ocxKind_; }

private:
    int browser_ = 0;
    std::string ocxKind_ = "html3";
};

}  // namespace platform

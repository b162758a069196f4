#pragma once
// The viewer kit's viewer object. Programs derive their own viewer classes from it
// (a page's `PageViewer`, the menu's `DocViewer`) and call its operations; the
// operations are virtual so a derived class could replace one, as the kit allowed.
//
// The class is split by concern: the media operation lives in FeViewerMedia.cpp;
// the document-browser operations live in files of their own.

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
};

}  // namespace platform

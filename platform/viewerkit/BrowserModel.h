#pragma once
// The viewer kit's record of every document browser it has made in this process:
// where it stands, what it was last sent to and what it shows, and whether it is
// still alive. The kit keeps it whatever the display: with the null display it is
// all there is of a browser, and tests read it; with the Qt display it mirrors the
// browser widget, whose load result it records. Thread-safe.

#include "platform/contract/Types.h"
#include "platform/viewerkit/DocumentAddress.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct BrowserRecord {
    enum class Shows {
        Nothing,     // no document yet, or a blank address: an empty area
        Document,    // `file`, of `kind`, is on show
        Unreadable,  // the file cannot be shown: an empty area, no message
        WebAddress,  // `address` went to the user's own browser; the area is empty
    };
    int id = 0;
    int thread = 0;  // runtime thread that made it
    int window = 0;
    int host = 0;    // the host control it stands over
    Rect rect;       // dialog units in the window's client area
    std::string address;  // the completed address of the last load
    std::string file;     // the local file of the last load
    DocumentKind kind = DocumentKind::Unreadable;
    Shows shows = Shows::Nothing;
    int loads = 0;
    bool alive = true;
    bool onScreen = false;  // a widget shows it (Qt display)
};

namespace browsers {

// A new live browser; returns its id (ids are never reused within a process).
int Add(int thread, int window, int host, const Rect& rect);
// Changes a live browser's record; false (and nothing changed) when it is gone.
bool Update(int id, const std::function<void(BrowserRecord&)>& change);
std::optional<BrowserRecord> Find(int id);
std::vector<BrowserRecord> All();
// The live browsers that `thread` made.
std::vector<int> LiveOf(int thread);

}  // namespace browsers
}  // namespace platform

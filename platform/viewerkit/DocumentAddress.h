#pragma once
// How the document browser reads what it is asked to show: the completion of a
// typed or built-in path into an address, what kind of address that is, and what
// a local file holds. Pure functions: the browser and its tests share them.

#include "platform/contract/BrowserPort.h"

#include <string>

namespace platform {

// Completes a path as the browser's load does, on the path without trailing blanks:
//   - a blank path stays blank;
//   - a bare name (no "/" and no "\") that holds none of "www", "http" and "ftp"
//     (in any letter case) is looked for in `currentFolder`: the folder and a "/"
//     go in front;
//   - then, unless the text holds one of those three words or already begins with
//     "file:" (any case), "file:///" goes in front. This system's absolute paths
//     begin with "/", which stands for the root that the third "/" already names,
//     so it is not doubled: "/srv/demo/price.pdf" becomes "file:///srv/demo/price.pdf".
// Nothing checks that the file exists.
std::string CompleteDocumentAddress(const std::string& path, const std::string& currentFolder);

// Where a completed address leads.
struct DocumentTarget {
    enum class Kind {
        None,       // a blank address: the browser shows nothing
        LocalFile,  // a file on this computer: `location` is its path
        Web,        // a web address for the user's own browser: `location` as given
    };
    Kind kind = Kind::None;
    std::string location;
};
DocumentTarget ResolveDocumentAddress(const std::string& address);

// What a local file holds (DocumentKind: see BrowserPort.h).
DocumentKind ProbeDocument(const std::string& file);

}  // namespace platform

#pragma once
// One rule for every bare or relative file name the programs open: the songs, the
// price list and the documents typed into the viewer, the help file (and, at build
// time, the publisher's pictures in assets/: cmake/FileNameCase.cmake applies the
// same rule). The programs were written for a file system whose names ignore letter
// case, and a disc copied to Linux often has its names in capitals ("ARDW1.MP3"
// where the page asks for "Ardw1.mp3").
//
// Each part of a relative name ("sub/Ardw1.mp3" has two) is found in the folder the
// parts before it led to, and nowhere else:
//   - the exact name, when an entry of that name and of the right kind is there;
//   - else the entry whose name equals it ignoring letter case (ASCII letters; other
//     bytes must be equal); when several do, the first in byte order, so a name
//     always finds the same file.
// The last part must name something that is not a folder, the parts before it
// folders (a link counts as what it points to). When a part is not found the name
// comes back unchanged, so the caller fails as it always did ("file not found").
// "." and ".." parts are kept as they are; an absolute name is taken as it stands.

#include <optional>
#include <string>

namespace platform {

// `name` relative to the current folder; the result is relative too.
std::string FindFileIgnoringCase(const std::string& name);
// `name` relative to `folder`; the result is relative to `folder`.
std::string FindFileIgnoringCase(const std::string& name, const std::string& folder);

// The same lookup, telling "not found" apart: nothing when no file answers to
// `name` in `folder` (nor for an absolute name, which is not looked up).
std::optional<std::string> FindExistingFileIgnoringCase(const std::string& name, const std::string& folder);

}  // namespace platform

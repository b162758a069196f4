#pragma once
// A settings file that cannot be saved (a read-only or full settings folder, a folder
// standing where the file should be) keeps what it held, and the change holds for the
// run at most. The user is told in one line on standard error, once per file in a
// process however often it fails:
//   "<program>: <file> not saved: <reason>"

#include <string>

namespace platform {

void SayNotSaved(const std::string& path, const std::string& reason);

}  // namespace platform

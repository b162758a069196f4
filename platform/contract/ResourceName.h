#pragma once
// A picture, icon or cursor named as the layouts name it ("Flag3.JPG") is built
// into the program under its resource name: the file name in capitals with "_" for
// ".". The build names the resources by the same rule (cmake/Pictures.cmake).

#include <string>

namespace platform {

std::string ResourceName(const std::string& fileName);

}  // namespace platform

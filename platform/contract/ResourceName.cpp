#include "platform/contract/ResourceName.h"

#include "platform/os/AsciiCase.h"

namespace platform {

std::string ResourceName(const std::string& fileName)
{
    // A leading "~" marks a file as built into the program; it is not part of the name.
    std::string name = !fileName.empty() && fileName.front() == '~' ? fileName.substr(1) : fileName;
    for (char& c : name)
        c = c == '.' ? '_' : AsciiUpper(c);
    return name;
}

}  // namespace platform

/*
 * Keeps one ProgramModule for the print module, made on first use, and calls its entry point to
 * get the kit; the result is null without an entry.
 */
#include "platform/reports/PrintModule.h"

#include "platform/os/ProgramModule.h"

namespace platform::printmodule {

ProgramModule& Module()
{
    static ProgramModule module(kFileName, QUILLERY_PRINT_KIT, "printing is not installed");
    return module;
}

PrintKit* Kit()
{
    const auto kit = reinterpret_cast<QuilleryPrintKit>(Module().Entry());
    return kit ? kit() : nullptr;
}

}  // namespace platform::printmodule

// A book program: one of the four books, chosen when the program is built.

#include "book/BookProgram.h"
#include "platform/display/ProgramHost.h"
#include "platform/os/StandardStreams.h"
#include "platform/reports/ReportScreenPorts.h"

int main(int argc, char** argv)
{
    platform::SettleStandardStreams();
    platform::SetDesktopEntry(QUILLERY_DESKTOP_ENTRY);
    return platform::RunProgram(argc, argv, [] { return book::BookEntry(book::QUILLERY_BOOK()); },
                                platform::ReportScreenPorts(), book::BookWarmUp(book::QUILLERY_BOOK()));
}

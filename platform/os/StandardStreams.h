#pragma once
// The standard streams of a program, made safe before anything else runs.
//
// A program started with a standard stream closed (`>&-`, some launchers and service
// managers) would hand descriptor 0, 1 or 2 to the first file or connection it opens:
// the display's connection, say, and every line the program writes to standard error
// would then go into that connection. So each closed one of the three is opened on
// /dev/null first.
//
// A standard stream whose reader has gone (a closed terminal, `| head` that has read
// enough, a log reader that died) would end the program by SIGPIPE at its next line.
// SIGPIPE is ignored instead: such a write fails and is lost, and the program goes on
// to its usual end. The programs it starts get the default back (ChildProcess.h).

namespace platform {

// Call first thing in main, before anything opens a file or a connection or starts a
// thread.
void SettleStandardStreams();

}  // namespace platform

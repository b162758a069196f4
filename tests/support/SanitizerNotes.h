#pragma once
// The sanitizers' notes on reports that are not ours. Included by exactly one source
// file of each program that runs under the sanitizers (the tests' main, and the
// programs the tests start).

// Sanitizer reports that are Qt's and glib's own, not ours:
// - Qt's raster engine and image scaler split large picture draws over Qt's GUI
//   thread pool ("Thread (pooled)"), the PDF view wakes its render thread through
//   glib's main-context eventfd, and both hand work over with locks that live inside
//   the uninstrumented libraries (futex-based QMutex, glib's own). ThreadSanitizer sees
//   only the unordered allocations and copies of those hand-offs. Ignoring the
//   interceptors those libraries call themselves drops just these reports: our own
//   code stays checked, and our threads never use Qt's locks (the display is reached
//   through std::mutex and an eventfd of ours).
// - The PDF view's constructor registers a scroll gesture recogniser that Qt never
//   frees (16 bytes a view; a bare QPdfView created and deleted shows the same).
// - On X, Qt's platform support looks for the session bus (accessibility, the
//   desktop's theme); libdbus keeps a buffer of that attempt (about 1 KB) that only
//   dbus_shutdown() frees, which Qt never calls.
extern "C" const char* __tsan_default_suppressions()
{
    return "called_from_lib:libQt6Gui.so.6\n"
           "called_from_lib:libQt6Core.so.6\n"
           "called_from_lib:libglib-2.0.so.0\n";
}

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:QScroller::grabGesture\n"
           "leak:libdbus-1.so\n";
}

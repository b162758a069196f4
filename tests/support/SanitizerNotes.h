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
// - On X, Qt's event reader thread takes each event from libxcb under libxcb's own
//   lock and hands it to the GUI thread, which frees it: both sides of that hand-off
//   are inside the uninstrumented Qt X plugin and libxcb.
// - On Wayland, Qt's platform plugin and libwayland-client guard their queues with
//   locks taken and released inside those uninstrumented libraries, which
//   ThreadSanitizer sees only in part (an unlock without its lock).
// - The PDF view's constructor registers a scroll gesture recogniser that Qt never
//   frees (16 bytes a view; a bare QPdfView created and deleted shows the same).
// - On X, Qt's platform support looks for the session bus (accessibility, the
//   desktop's theme); libdbus keeps a buffer of that attempt (about 1 KB) that only
//   dbus_shutdown() frees, which Qt never calls.
// - On Wayland, Qt's platform plugin leaves a few of libwayland-client's proxies
//   (560 bytes) when it closes the display at the program's end.
// - QtPdf keeps the loader of a document it was asked to load when a second load
//   into the same document follows (every frame of the report is inside QtPdf).
extern "C" const char* __tsan_default_suppressions()
{
    return "called_from_lib:libQt6Gui.so.6\n"
           "called_from_lib:libQt6Core.so.6\n"
           "called_from_lib:libglib-2.0.so.0\n"
           "called_from_lib:libQt6XcbQpa.so.6\n"
           "called_from_lib:libxcb.so.1\n"
           "called_from_lib:libQt6WaylandClient.so.6\n"
           "called_from_lib:libwayland-client.so.0\n";
}

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:QScroller::grabGesture\n"
           "leak:libdbus-1.so\n"
           "leak:libwayland-client.so\n"
           "leak:libQt6Pdf.so\n";
}

// The main of every test program: the tests run with no display and no sound card,
// whoever starts them (make test, ctest, or the program by hand).

#include <gtest/gtest.h>

#include <cstdlib>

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
extern "C" const char* __tsan_default_suppressions()
{
    return "called_from_lib:libQt6Gui.so.6\n"
           "called_from_lib:libQt6Core.so.6\n"
           "called_from_lib:libglib-2.0.so.0\n";
}

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:QScroller::grabGesture\n";
}

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

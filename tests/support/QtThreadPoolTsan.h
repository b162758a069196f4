#pragma once
// For test programs that draw large pictures with QPainter under ThreadSanitizer.
//
// Qt's raster engine and image scaler split large fills and scaled picture draws over
// Qt's own GUI thread pool ("Thread (pooled)") and hand the work over with QMutex and
// QSemaphore. Those locks are futex-based inside the uninstrumented Qt libraries, so
// ThreadSanitizer sees the pool's allocations and copies move between threads with no
// order between them and reports every hand-off. Qt's own loads and stores are not
// instrumented anyway; ignoring the interceptors Qt calls itself (malloc, free,
// memmove) drops only those reports, while our code stays fully checked.
// Include in exactly one file of a test program.

extern "C" const char* __tsan_default_suppressions()
{
    return "called_from_lib:libQt6Gui.so.6\n"
           "called_from_lib:libQt6Core.so.6\n";
}

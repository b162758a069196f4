#pragma once
// The progress window every report shows while it runs ("P1$PROGRESSWINDOW", the same
// for every report): a thermometer bound to the report's progress value, an empty user
// line, the percentage text and Cancel, with a timer of one hundredth of a second that
// paces the report's steps. The object prepares the window for the calling thread
// (not shown yet) and releases it when freed.

#include "platform/runtime/Runtime.h"

#include <string>

namespace platform {

class ProgressWindow {
public:
    static constexpr const char* kStructure = "P1$PROGRESSWINDOW";
    enum Field { Thermometer = 1, UserString = 2, PercentText = 3, Cancel = 4 };

    // The layout under `label`.
    static WindowLayout Layout(const std::string& label);

    // Prepares the window from the layout and binds the thermometer to `value` (0-100).
    ProgressWindow(const std::string& label, const unsigned char* value);
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    const WindowPtr& Win() const { return window_; }
    // Puts the bound value into the thermometer.
    void Refresh();

private:
    WindowPtr window_;
    const unsigned char* value_;
};

}  // namespace platform

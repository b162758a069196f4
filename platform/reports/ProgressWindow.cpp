/*
 * Builds the fixed progress-window layout, prepares it through the runtime on construction and
 * releases it on destruction. Refresh copies the bound progress byte into the thermometer.
 */
#include "platform/reports/ProgressWindow.h"

namespace platform {
namespace {

ControlSpec control(int field, const char* useName, ControlKind kind, const char* text, Rect rect,
                    bool centred = false)
{
    return {.field = field, .useName = useName, .kind = kind, .text = text, .rect = rect, .centred = centred};
}

}  // namespace

WindowLayout ProgressWindow::Layout(const std::string& label)
{
    WindowLayout w;
    w.label = label;
    w.structure = kStructure;
    w.kind = WindowKind::Window;
    w.caption = "Progress...";
    w.rect = {-1, -1, 142, 59};
    w.centred = true;
    w.timer = 1;
    w.controls = {
        control(Thermometer, "?PROGRESS:THERMOMETER", ControlKind::Progress, "", {15, 15, 111, 12}),
        control(UserString, "?PROGRESS:USERSTRING", ControlKind::String, "", {0, 3, 141, 10}, true),
        control(PercentText, "?PROGRESS:PCTTEXT", ControlKind::String, "", {0, 30, 141, 10}, true),
        control(Cancel, "?PROGRESS:CANCEL", ControlKind::Button, "Cancel", {45, 42, 50, 15}),
    };
    return w;
}

ProgressWindow::ProgressWindow(const std::string& label, const unsigned char* value)
    : window_(rt::Prepare(Layout(label))), value_(value)
{
}

ProgressWindow::~ProgressWindow()
{
    rt::Release(window_);
}

void ProgressWindow::Refresh()
{
    // The thermometer is written only when its value differs from the bound byte, so a refresh
    // with no progress sends no update. A null window or a null value does nothing.
    if (window_ && value_ && window_->Control(Thermometer).value != *value_)
        window_->SetValue(Thermometer, *value_);
}

}  // namespace platform

#pragma once
// The class library's window controller: runs one window of a procedure. `Execute`
// runs `Setup`, then the window's event loop when `Setup` returned 0, then always
// `Teardown`, and returns RESPONSE (2 when nothing set it). Procedures derive from it
// and override the hooks; an overriding hook calls the library's hook itself.

#include "platform/classlib/ControlResizer.h"
#include "platform/classlib/ErrorReporter.h"
#include "platform/classlib/ToolbarDispatcher.h"
#include "platform/runtime/Help.h"
#include "platform/runtime/Runtime.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct CloseButton {
    int control = 0;
    int action = 0;  // the RESPONSE the window closes with
};

namespace response {
constexpr int Completed = 1;
constexpr int Cancelled = 2;
}

class WindowController {
public:
    explicit WindowController(WindowPtr window = nullptr);
    virtual ~WindowController() = default;
    WindowController(const WindowController&) = delete;
    WindowController& operator=(const WindowController&) = delete;

    // Fields the procedures set.
    int REQUEST = 0;
    int RESPONSE = 0;
    int FIRSTFIELD = 0;
    std::atomic<std::int32_t>* VCRREQUEST = nullptr;
    ErrorReporter* ERRORS = nullptr;
    int OPENED = 0;
    ToolbarDispatcher* TOOLBAR = nullptr;
    ControlResizer* RESIZE = nullptr;
    std::vector<CloseButton> BUTTONS;

    const WindowPtr& Win() const { return window_; }
    void SetWindow(WindowPtr window) { window_ = std::move(window); }

    int Execute();

    // Hooks. Each returns 0 to go on.
    virtual int Setup();
    virtual int Teardown();
    virtual int FirstOpen();
    virtual int OnAccepted();
    virtual int OnEvent();
    virtual int OnFieldEvent();
    virtual int OnWindowEvent();

    virtual void EventLoop();
    virtual void ArmAlerts();
    // Redisplays the window: the bound values go into their controls.
    virtual void Refresh(unsigned char force);
    // The controls' contents go into their bound values.
    virtual void SyncFromControls();

    void AttachToolbar(ToolbarDispatcher* toolbar);
    void AttachResizer(ControlResizer* resizer);
    void AddCloseButton(int control, int action);
    // Binds a control's text to a value of the procedure (entries, strings).
    void Bind(int field, std::string* value);
    // Ends the loop with this RESPONSE.
    void CloseWithResponse(int response);

    // Carries out a control's standard action (close, tile, help ...).
    void PerformStandardAction(int action);

    bool TornDown() const { return tornDown_; }

protected:
    WindowPtr window_;

private:
    // Tells the user why a help action showed nothing; the window goes on.
    void TellHelpFailure(const help::HelpResult& result);

    struct Binding {
        int field;
        std::string* value;
    };
    std::vector<Binding> bindings_;
    bool firstOpenDone_ = false;
    bool tornDown_ = false;
    bool loopEnded_ = false;
};

}  // namespace platform

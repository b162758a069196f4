#pragma once
// The print preview on the Qt display: opens a "Report Preview" window on the GUI
// thread (without blocking it) and lets the calling runtime thread wait for the answer.
// While it waits it also watches for the program closing down: then the preview is
// closed and answers Exit, so no thread is kept waiting for a window nobody sees.
// The preview stands over the window it belongs to (the book's frame for a print
// chain), so the window manager keeps it above that one.

#include "platform/contract/PreviewPort.h"

#include <memory>

namespace platform {

class QtScreen;

class QtPreviewPort : public PreviewPort {
public:
    // `screen`: the display's windows, which a preview stands over (the window that
    // asked for it); null: previews stand alone. GUI thread.
    explicit QtPreviewPort(QtScreen* screen = nullptr);
    ~QtPreviewPort() override;
    int ShowPreview(const PreviewRequest& request) override;

private:
    // Held only here: a preview opening after the port has gone finds no screen.
    std::shared_ptr<QtScreen*> screen_;
};

}  // namespace platform

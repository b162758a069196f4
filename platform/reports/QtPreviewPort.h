#pragma once
// The print preview on the Qt display: opens a "Report Preview" window on the GUI
// thread (without blocking it) and lets the calling runtime thread wait for the answer.
// While it waits it also watches for the program closing down: then the preview is
// closed and answers Exit, so no thread is kept waiting for a window nobody sees.

#include "platform/contract/PreviewPort.h"

namespace platform {

class QtPreviewPort : public PreviewPort {
public:
    int ShowPreview(const PreviewRequest& request) override;
};

}  // namespace platform

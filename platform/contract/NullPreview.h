#pragma once
// A preview with no screen: records every preview it was asked to show and answers
// as the test says (by default: Exit, so nothing is printed).

#include "platform/contract/PreviewPort.h"

#include <functional>
#include <mutex>
#include <vector>

namespace platform {

class NullPreview : public PreviewPort {
public:
    using Answer = std::function<int(const PreviewRequest&)>;

    // The answer runs on the thread that waits for the preview.
    int ShowPreview(const PreviewRequest& request) override;

    void SetAnswer(Answer answer);
    std::vector<PreviewRequest> Shown() const;
    void Clear();  // forgets what was shown and the answer

private:
    mutable std::mutex mutex_;
    Answer answer_;
    std::vector<PreviewRequest> shown_;
};

}  // namespace platform

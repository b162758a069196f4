/*
 * Records each preview request and answers it from the installed callback, or with preview::Exit
 * when none is set.
 */
#include "platform/contract/NullPreview.h"

namespace platform {

int NullPreview::ShowPreview(const PreviewRequest& request)
{
    Answer answer;
    {
        std::lock_guard lock(mutex_);
        shown_.push_back(request);
        // The answer is called after the lock is released, so it may read Shown() without
        // deadlocking.
        answer = answer_;
    }
    return answer ? answer(request) : preview::Exit;
}

void NullPreview::SetAnswer(Answer answer)
{
    std::lock_guard lock(mutex_);
    answer_ = std::move(answer);
}

std::vector<PreviewRequest> NullPreview::Shown() const
{
    std::lock_guard lock(mutex_);
    return shown_;
}

void NullPreview::Clear()
{
    std::lock_guard lock(mutex_);
    shown_.clear();
    answer_ = nullptr;
}

}  // namespace platform

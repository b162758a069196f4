/*
 * Maps fields to handlers, with a later AddTarget for a field replacing the earlier one;
 * TakeAccepted is false for a field with no callable target.
 */
#include "platform/classlib/ToolbarDispatcher.h"

namespace platform {

void ToolbarDispatcher::AddTarget(int field, Target target)
{
    targets_[field] = std::move(target);
}

void ToolbarDispatcher::RemoveTargets()
{
    targets_.clear();
}

bool ToolbarDispatcher::TakeAccepted(int field)
{
    auto it = targets_.find(field);
    return it != targets_.end() && it->second && it->second(field);
}

}  // namespace platform

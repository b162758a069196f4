#pragma once
// Routes the accepted events of toolbar buttons to registered targets (browse
// controls, forms). A window with no targets lets every event pass.

#include <functional>
#include <map>

namespace platform {

class ToolbarDispatcher {
public:
    using Target = std::function<bool(int field)>;  // true: handled

    void AddTarget(int field, Target target);
    void RemoveTargets();
    bool HasTargets() const { return !targets_.empty(); }
    // Gives an accepted toolbar event to the target registered for it.
    bool TakeAccepted(int field);

private:
    std::map<int, Target> targets_;
};

}  // namespace platform

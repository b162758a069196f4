/*
 * Holds the program's layouts in one process-wide map keyed by label and structure name; a mutex
 * lets Add, Find and Clear run from any thread.
 */
#include "platform/contract/Layout.h"

#include <map>
#include <mutex>
#include <utility>

namespace platform {
namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::pair<std::string, std::string>, WindowLayout> layouts;
};

Registry& registry()
{
    static Registry r;
    return r;
}

}  // namespace

void LayoutRegistry::Add(const WindowLayout& layout)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // A layout with the same label and structure replaces the earlier one.
    r.layouts[{layout.label, layout.structure}] = layout;
}

const WindowLayout* LayoutRegistry::Find(const std::string& label, const std::string& structure)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.layouts.find({label, structure});
    // Entries are never removed while a program runs, so the pointer stays valid.
    return it == r.layouts.end() ? nullptr : &it->second;
}

void LayoutRegistry::Clear()
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // Pointers that Find handed out no longer point at a layout after this.
    r.layouts.clear();
}

}  // namespace platform

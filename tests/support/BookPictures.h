#pragma once
// Every picture, wallpaper and icon that any of a book's tables names.

#include "book/Content.h"

#include <set>
#include <string>

namespace testsupport {

inline std::set<std::string> NamedPictures(const book::BookContent& b)
{
    std::set<std::string> names;
    const auto add = [&names](const std::string& name) {
        if (!name.empty())
            names.insert(name);
    };
    const auto addWindow = [&add](const platform::WindowLayout& w) {
        add(w.icon);
        add(w.wallpaper);
        for (const platform::ControlSpec& c : w.controls) {
            add(c.icon);
            add(c.picture);
        }
    };
    addWindow(b.frame);
    for (const book::PageEntry& p : b.pages)
        addWindow(p.layout);
    for (const book::SheetEntry& s : b.sheets) {
        for (const platform::ReportControl& c : s.report.controls)
            add(c.picture);
    }
    return names;
}

}  // namespace testsupport

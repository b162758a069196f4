/*
 * Collects every picture name that a book's frame, pages and sheets give into one sorted set, each
 * name once, so a test can check all of them against the files in a single pass.
 */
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
        // An empty name means nothing is named there, so it never enters the set.
        if (!name.empty())
            names.insert(name);
    };
    add(b.frame.icon);
    add(b.frame.wallpaper);
    for (const platform::ControlSpec& c : b.frame.controls) {
        add(c.icon);
        add(c.picture);
    }
    for (const book::PageEntry& p : b.pages) {
        add(p.layout.icon);
        add(p.layout.wallpaper);
        for (const platform::ControlSpec& c : p.layout.controls) {
            add(c.icon);
            add(c.picture);
        }
    }
    // A sheet's report controls give only a picture, with no icon or wallpaper.
    for (const book::SheetEntry& s : b.sheets) {
        for (const platform::ReportControl& c : s.report.controls)
            add(c.picture);
    }
    return names;
}

}  // namespace testsupport

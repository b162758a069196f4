// The link object's set-up, and the links and their table: registering a link,
// decorating its control by kind, and replacing a link's target.

#include "menu/Hyperlinker.h"

#include <algorithm>
#include <limits>

namespace menu {

using platform::ControlKind;
namespace event = platform::event;

namespace {

// A column number read from a text; one that no list could have reads as 0.
std::int32_t columnNumber(const std::string& text)
{
    // NumericValue already reads non-numeric text as 0; the range test keeps the cast defined, and
    // the cast cuts a fraction toward zero, so "3.7" names column 3.
    const double v = NumericValue(text);
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return 0;
    return static_cast<std::int32_t>(v);
}

}  // namespace

// The window may start null and come later through SetWindow; until then decoration returns early.
Hyperlinker::Hyperlinker(platform::WindowPtr window)
    : window_(std::move(window)), openers_(DefaultLinkOpeners())
{
}

LinkQueue& Hyperlinker::queue()
{
    // Links registered before Setup are kept rather than lost.
    if (!ITEMQ)
        ITEMQ = std::make_unique<LinkQueue>();
    return *ITEMQ;
}

int Hyperlinker::kindOf(int control) const
{
    if (!window_ || !window_->HasField(control))
        return 0;
    return static_cast<int>(window_->Control(control).kind);
}

// Ordered by control, then column; the sort is stable, so (7,2),(5,0),(7,1) become
// (5,0),(7,1),(7,2) and equal keys keep registration order.
void Hyperlinker::sortForDispatch()
{
    std::stable_sort(queue().begin(), queue().end(), [](const LinkItem& a, const LinkItem& b) {
        return a.CONTROL != b.CONTROL ? a.CONTROL < b.CONTROL : a.COLUMN < b.COLUMN;
    });
}

LinkItem* Hyperlinker::findByControl(int control)
{
    for (LinkItem& item : queue())
        if (item.CONTROL == control)
            return &item;
    return nullptr;
}

void Hyperlinker::Setup(std::optional<std::int32_t> pollingEvent)
{
    // Any links already in the table are dropped, so the owner calls Setup before its AddLink
    // calls.
    ITEMQ = std::make_unique<LinkQueue>();
    // Without an argument HANDCURSOR keeps its earlier value, 0 on a new object, which leaves
    // TrackMouse idle.
    if (pollingEvent)
        HANDCURSOR = *pollingEvent;
    if (HANDCURSOR == event::Timer && window_)
        window_->SetTimer(8);
    openCommands_.Ask();
    INITED = 1;
}

void Hyperlinker::ClearLink(LinkItem& item, std::int32_t control)
{
    item = LinkItem{};
    item.CONTROL = control;
    // A further link on the same list takes the next pair of style numbers.
    std::int32_t highest = 0;
    for (const LinkItem& other : queue())
        if (other.CONTROL == control)
            highest = std::max(highest, other.STYLE);
    item.STYLE = highest == 0 ? 0 : StyleAfter(highest, 2);
}

void Hyperlinker::AddLink(std::int32_t control, std::optional<std::string> target,
                          std::optional<std::int32_t> normal, std::optional<std::int32_t> bright,
                          std::optional<std::int32_t> styleOrUnderline)
{
    LinkItem item;
    ClearLink(item, control);
    const int kind = kindOf(control);
    if (IsList(kind)) {
        if (target)
            item.COLUMN = columnNumber(*target);
        // On a list, -1 ("no colour") is taken as not given.
        if (normal && *normal != -1)
            item.NORMAL = *normal;
        if (bright && *bright != -1)
            item.BRIGHT = *bright;
        // A given style is raised to at least the one ClearLink reserved; without one, the first
        // coloured link on a list takes style 2, and a link without colour keeps 0, which
        // DecorateControl and TrackMouse skip.
        if (styleOrUnderline)
            item.STYLE = std::max(item.STYLE, *styleOrUnderline);
        else if (item.STYLE == 0 && item.NORMAL != 0)
            item.STYLE = 2;
    } else {
        if (target)
            item.URL = *target;
        if (normal)
            item.NORMAL = *normal;
        else if (IsString(kind))
            item.NORMAL = static_cast<std::int32_t>(window_->FontColour(control));
        if (bright)
            item.BRIGHT = *bright;
        // Only bit 0 counts: 3 underlines, 2 does not.
        if (styleOrUnderline)
            item.UNDERLINE = static_cast<std::uint8_t>(*styleOrUnderline & 1);
    }
    // Stored before decoration, since the string case looks the link up in the table.
    queue().push_back(item);
    DecorateControl(item, kind);
}

void Hyperlinker::DecorateControl(const LinkItem& item, int kind)
{
    if (!window_)
        return;
    switch (FamilyOf(kind)) {
    case LinkFamily::ReportsMouse:
        return;
    case LinkFamily::List:
        if (item.NORMAL == 0)
            return;
        // A list link styles its whole target column: its style gets the underlined font and
        // normal colour, and the column is given that style.
        window_->SetListStyleFont(item.CONTROL, item.STYLE, platform::ControlSpec::kUnderline);
        window_->SetListStyleColour(item.CONTROL, item.STYLE, static_cast<platform::Colour>(item.NORMAL));
        window_->SetColumnStyle(item.CONTROL, item.COLUMN, item.STYLE);
        SetHoverStyle(item);
        return;
    case LinkFamily::String: {
        // Sorting by control alone keeps registration order within a control, so the earliest link
        // of this control is found and its UNDERLINE decides, not necessarily this item's.
        std::stable_sort(queue().begin(), queue().end(),
                         [](const LinkItem& a, const LinkItem& b) { return a.CONTROL < b.CONTROL; });
        const LinkItem* found = findByControl(item.CONTROL);
        if (found && found->UNDERLINE == 1)
            window_->SetFontStyle(item.CONTROL,
                                  window_->FontStyle(item.CONTROL) | platform::ControlSpec::kUnderline);
        createRegion(item.CONTROL);
        return;
    }
    case LinkFamily::Other:
        createRegion(item.CONTROL);
        return;
    }
}

void Hyperlinker::SetHoverStyle(const LinkItem& item)
{
    if (item.BRIGHT == 0)
        return;
    // The hover style is the one after the link's own; TrackMouse gives it to the row under the
    // mouse.
    const std::int32_t hover = StyleAfter(item.STYLE, 1);
    window_->SetListStyleFont(item.CONTROL, hover, platform::ControlSpec::kUnderline);
    window_->SetListStyleColour(item.CONTROL, hover, static_cast<platform::Colour>(item.BRIGHT));
}

void Hyperlinker::SetUrl(std::int32_t control, std::optional<std::string> url)
{
    if (IsList(kindOf(control)))
        return;
    // After sorting, the lookup reaches the earliest registered link of the control; a control
    // without a link is ignored.
    sortForDispatch();
    LinkItem* item = findByControl(control);
    if (!item)
        return;
    // An omitted address blanks the target, and a blank target makes activate use the control's
    // own text instead.
    item->URL = url ? *url : std::string();
}

}  // namespace menu

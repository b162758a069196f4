#include "menu/Hyperlinker.h"

#include "platform/os/Registry.h"
#include "platform/runtime/Mouse.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>

namespace menu {

using platform::ControlKind;
namespace event = platform::event;
namespace rt = platform::rt;

namespace {

constexpr int kString = static_cast<int>(ControlKind::String);
constexpr int kRegion = static_cast<int>(ControlKind::Region);
constexpr int kEntry = static_cast<int>(ControlKind::Entry);
constexpr int kButton = static_cast<int>(ControlKind::Button);
constexpr int kList = static_cast<int>(ControlKind::List);
constexpr int kCombo = static_cast<int>(ControlKind::Combo);
constexpr int kText = static_cast<int>(ControlKind::Text);
constexpr int kMenuItem = static_cast<int>(ControlKind::MenuItem);

// Kinds that report the mouse themselves (or never show a pointer over them): they
// get no hot region. Lists are handled on their own.
bool ownsMouse(int kind)
{
    switch (kind) {
    case kMenuItem:
    case kButton:
    case kEntry:
    case kCombo:
    case kText:
    case kRegion:
        return true;
    default:
        return false;
    }
}

bool bearsRegion(int kind)
{
    return !ownsMouse(kind) && kind != kList;
}

// A text's numeric value: blanks around a number with an optional sign and decimal
// point. Anything else reads as 0, as the runtime converts texts to numbers.
double numericValue(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return 0;
    const std::string body = text.substr(first, text.find_last_not_of(' ') - first + 1);
    std::size_t i = 0;
    if (body[i] == '+' || body[i] == '-')
        ++i;
    bool digits = false;
    bool point = false;
    for (; i < body.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(body[i]);
        if (std::isdigit(c))
            digits = true;
        else if (c == '.' && !point)
            point = true;
        else
            return 0;
    }
    return digits ? std::strtod(body.c_str(), nullptr) : 0;
}

// A column number read from a text; one that no list could have reads as 0.
std::int32_t columnNumber(const std::string& text)
{
    const double v = numericValue(text);
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return 0;
    return static_cast<std::int32_t>(v);
}

// Style numbers are 32-bit numbers of the runtime and wrap as they do there, so a
// caller's huge style number cannot make the arithmetic undefined.
std::int32_t styleAfter(std::int32_t style, std::uint32_t step)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(style) + step);
}

// The number of a control's hot region; 0 for a control that can have none: one
// numbered 0 or below could never be found again through its region (whose number
// could be a real control: menus and toolbar buttons have negative numbers).
int regionOf(int control)
{
    if (control < 1 || control > std::numeric_limits<int>::max() - kRegionOffset)
        return 0;
    return control + kRegionOffset;
}

bool inside(const platform::Rect& r, int x, int y)
{
    return r.x <= x && x <= r.x + r.w && r.y <= y && y <= r.y + r.h;
}

}  // namespace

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

// --- set-up and registration ----------------------------------------------------------

void Hyperlinker::Setup(std::optional<std::int32_t> pollingEvent)
{
    ITEMQ = std::make_unique<LinkQueue>();
    if (pollingEvent)
        HANDCURSOR = *pollingEvent;
    if (HANDCURSOR == event::Timer && window_)
        window_->SetTimer(8);
    ReadOpenCommands();
    INITED = 1;
}

void Hyperlinker::ReadOpenCommands()
{
    // Each read may return at most 200 bytes; a missing or over-long value leaves
    // its field empty, since the field is emptied before the read.
    auto read = [](const std::string& key, ZText<kCommandBytes>& field) {
        char buffer[kCommandBytes] = {};
        long size = kRegistryReadLimit;
        platform::RegQueryValue(key, buffer, &size);
        field = std::string_view(buffer, sizeof buffer);  // the field stops at the terminator
    };
    HYPERBROWSER.Clear();
    HYPEREMAIL.Clear();
    read(".htm", HYPERBROWSER);
    const std::string key =
        (TrimRight(HYPERBROWSER.Value()) + "\\shell\\open\\command").substr(0, kCommandBytes - 1);
    HYPERBROWSER.Clear();
    read(key, HYPERBROWSER);
    read("mailto\\shell\\open\\command", HYPEREMAIL);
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
    item.STYLE = highest == 0 ? 0 : styleAfter(highest, 2);
}

void Hyperlinker::AddLink(std::int32_t control, std::optional<std::string> target,
                          std::optional<std::int32_t> normal, std::optional<std::int32_t> bright,
                          std::optional<std::int32_t> styleOrUnderline)
{
    LinkItem item;
    ClearLink(item, control);
    const int kind = kindOf(control);
    if (kind == kList) {
        if (target)
            item.COLUMN = columnNumber(*target);
        // On a list, -1 ("no colour") is taken as not given.
        if (normal && *normal != -1)
            item.NORMAL = *normal;
        if (bright && *bright != -1)
            item.BRIGHT = *bright;
        if (styleOrUnderline)
            item.STYLE = std::max(item.STYLE, *styleOrUnderline);
        else if (item.STYLE == 0 && item.NORMAL != 0)
            item.STYLE = 2;
    } else {
        if (target)
            item.URL = *target;
        if (normal)
            item.NORMAL = *normal;
        else if (kind == kString)
            item.NORMAL = static_cast<std::int32_t>(window_->FontColour(control));
        if (bright)
            item.BRIGHT = *bright;
        if (styleOrUnderline)
            item.UNDERLINE = static_cast<std::uint8_t>(*styleOrUnderline & 1);
    }
    queue().push_back(item);
    DecorateControl(item, kind);
}

void Hyperlinker::DecorateControl(const LinkItem& item, int kind)
{
    if (!window_ || ownsMouse(kind))
        return;
    if (kind == kList) {
        if (item.NORMAL == 0)
            return;
        window_->SetListStyleFont(item.CONTROL, item.STYLE, platform::ControlSpec::kUnderline);
        window_->SetListStyleColour(item.CONTROL, item.STYLE, static_cast<platform::Colour>(item.NORMAL));
        window_->SetColumnStyle(item.CONTROL, item.COLUMN, item.STYLE);
        SetHoverStyle(item);
        return;
    }
    if (kind == kString) {
        std::stable_sort(queue().begin(), queue().end(),
                         [](const LinkItem& a, const LinkItem& b) { return a.CONTROL < b.CONTROL; });
        const LinkItem* found = findByControl(item.CONTROL);
        if (found && found->UNDERLINE == 1)
            window_->SetFontStyle(item.CONTROL,
                                  window_->FontStyle(item.CONTROL) | platform::ControlSpec::kUnderline);
    }
    createRegion(item.CONTROL);
}

void Hyperlinker::SetHoverStyle(const LinkItem& item)
{
    if (item.BRIGHT == 0)
        return;
    const std::int32_t hover = styleAfter(item.STYLE, 1);
    window_->SetListStyleFont(item.CONTROL, hover, platform::ControlSpec::kUnderline);
    window_->SetListStyleColour(item.CONTROL, hover, static_cast<platform::Colour>(item.BRIGHT));
}

void Hyperlinker::createRegion(int control)
{
    // A control that already stands under the region's number is not taken over; a
    // region of an earlier registration of the same control is made afresh.
    const int region = regionOf(control);
    if (region == 0)
        return;
    if (window_->HasField(region) && kindOf(region) != kRegion)
        return;
    window_->CreateControl(region, ControlKind::Region, window_->Control(control).parent);
    window_->SetCursor(region, kRegionCursor);
    window_->SetImmediate(region, true);
    window_->SetHidden(region, false);
}

void Hyperlinker::ResetRegions()
{
    if (!window_)
        return;
    for (std::size_t i = 0; i < queue().size(); ++i) {
        const int control = queue()[i].CONTROL;
        const int region = regionOf(control);
        // Only the regions AddLink made: never another control under that number.
        if (!bearsRegion(kindOf(control)) || region == 0 || kindOf(region) != kRegion)
            continue;
        const platform::ControlState c = window_->Control(control);
        window_->SetRect(region, c.rect);
        window_->SetHidden(region, c.hidden);
        window_->SetDisabled(region, c.disabled);
    }
}

// --- the mouse ------------------------------------------------------------------------

void Hyperlinker::TrackMouse()
{
    if (HANDCURSOR == 0 || !window_ || rt::EventCode() != HANDCURSOR)
        return;
    const int mx = window_->MouseX();
    const int my = window_->MouseY();
    bool handSet = false;
    int listToClear = 0;
    for (std::size_t i = 0; i < queue().size(); ++i) {
        LinkItem item = queue()[i];
        const int kind = kindOf(item.CONTROL);
        const platform::Rect rect = window_->Control(item.CONTROL).rect;
        if (kind != kList) {
            // The event side ends the hover when the mouse-out arrives.
            if (item.WORKING != 0 && !inside(rect, mx, my)) {
                const int region = bearsRegion(kind) ? regionOf(item.CONTROL) : 0;
                rt::Post(event::MouseOut, region != 0 ? region : item.CONTROL, window_);
            }
            continue;
        }
        const platform::Window::ListHit hit = window_->ListMouse(item.CONTROL);
        if (hit.column == item.COLUMN && hit.zone == 0) {
            if (window_->Cursor(item.CONTROL) != HAND2_CUR)
                window_->SetCursor(item.CONTROL, HAND2_CUR);
            handSet = true;
        } else if (!window_->Cursor(item.CONTROL).empty()) {
            listToClear = item.CONTROL;
        }
        if (item.STYLE == 0)
            continue;
        if (hit.column == item.COLUMN && rect.x < mx && mx < rect.x + rect.w) {
            if (hit.row != item.WORKING) {
                SetRowStyle(item.CONTROL, item.COLUMN, item.WORKING, item.STYLE);
                item.WORKING = hit.row;
                SetRowStyle(item.CONTROL, item.COLUMN, item.WORKING, styleAfter(item.STYLE, 1));
                if (i < queue().size())
                    queue()[i].WORKING = item.WORKING;
            }
        } else if (item.WORKING != 0) {
            SetRowStyle(item.CONTROL, item.COLUMN, item.WORKING, item.STYLE);
            if (i < queue().size())
                queue()[i].WORKING = 0;
        }
    }
    // Cleared once, after every list had its say: two link columns on one list must
    // not take the hand from each other.
    if (!handSet && listToClear != 0)
        window_->SetCursor(listToClear, std::string());
}

void Hyperlinker::SetRowStyle(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}

// --- events ---------------------------------------------------------------------------

void Hyperlinker::DispatchEvent()
{
    target_.Clear();
    sortForDispatch();
    int number = rt::Field();
    const int kind = kindOf(number);
    auto keyedLookup = [this](int control) {
        eventControl_ = control;
        for (std::size_t i = 0; i < queue().size(); ++i) {
            if (queue()[i].CONTROL == control) {
                HandleLinkEvent(i);
                return;
            }
        }
        HandleEveryLink();
    };
    eventControl_ = number;
    switch (kind) {
    case kRegion:
        if (number > kRegionOffset)
            number -= kRegionOffset;
        keyedLookup(number);
        break;
    case kMenuItem:
    case kButton:
    case kEntry:
    case kCombo:
    case kText:
        keyedLookup(number);
        break;
    case kList: {
        // A list has one link per target column; a column without one is no link.
        const int column = window_->ListColumn(number);
        for (std::size_t i = 0; i < queue().size(); ++i) {
            if (queue()[i].CONTROL == number && queue()[i].COLUMN == column) {
                HandleLinkEvent(i);
                break;
            }
        }
        break;
    }
    default:
        if (number > kRegionOffset)
            keyedLookup(number - kRegionOffset);
        break;
    }
    TrackMouse();
}

void Hyperlinker::HandleEveryLink()
{
    const std::size_t count = queue().size();
    for (std::size_t i = 0; i < count && i < queue().size(); ++i)
        if (queue()[i].CONTROL == eventControl_)
            HandleLinkEvent(i);
}

void Hyperlinker::HandleLinkEvent(std::size_t position)
{
    if (!window_ || position >= queue().size())
        return;
    LinkItem item = queue()[position];
    const int control = item.CONTROL;
    const int kind = kindOf(control);
    switch (rt::EventCode()) {
    case event::MouseIn:
    case event::MouseMove:
        // Only the first event of a hover changes anything.
        if (item.BRIGHT > 0 && kind == kString && item.WORKING == 0) {
            if (item.NORMAL < 1) {
                item.NORMAL = static_cast<std::int32_t>(window_->FontColour(control));
                queue()[position] = item;
            }
            window_->SetFontColour(control, static_cast<platform::Colour>(item.BRIGHT));
        }
        if (kind != kList && item.WORKING == 0) {
            rt::SetAppCursor(HAND2_CUR);
            item.WORKING = 1;
            queue()[position] = item;
        }
        break;
    case event::MouseOut:
        if (kind != kList) {
            rt::RestoreAppCursor();
            item.WORKING = 0;
            queue()[position] = item;
        }
        if (item.BRIGHT > 0 && kind == kString) {
            std::int32_t colour = item.NORMAL;
            if (colour == 0) {
                const auto windowColour = static_cast<std::int32_t>(window_->Layout().font.colour);
                colour = windowColour > 0 ? windowColour : 0;
            }
            window_->SetFontColour(control, static_cast<platform::Colour>(colour));
        }
        break;
    case event::Accepted:
        if (kind == kEntry) {
            // What the user typed wins over any registered target.
            target_ = window_->Text(control);
        } else if (kind == kList) {
            if (window_->ListColumn(control) == item.COLUMN) {
                const std::string result = GetListUrl(control, std::to_string(item.COLUMN));
                // A derived class may leave the address in LISTURL and return 0 or blank.
                target_ = (result.empty() || numericValue(result) == 0) ? LISTURL.Value() : result;
            }
        } else {
            target_ = item.URL.IsBlank() ? window_->Text(control) : item.URL.Value();
        }
        URLTORUN = target_.Value();
        if (!URLTORUN.IsBlank())
            RunUrl(control);
        break;
    case event::Sized:
        ResetRegions();
        break;
    default:
        break;
    }
}

// --- opening a target -----------------------------------------------------------------

void Hyperlinker::RunUrl(std::int32_t)
{
    const std::string text = TrimRight(URLTORUN.Value().substr(0, kRunTextLength));
    if (URLTORUN.Value().find('@') != std::string::npos) {
        // A mail address goes to the user's mail program as one argument of its
        // registered command; whether it starts is not reported.
        if (openers_.startMail)
            openers_.startMail(HYPEREMAIL.Value(), text);
        return;
    }
    if (!openers_.openAddress)
        return;
    const char* message = ShellErrorText(openers_.openAddress(text));
    if (!message)
        return;
    platform::MessageBoxRequest request;
    request.caption = kShellErrorTitle;
    request.text = std::string(message) + text;
    request.icon = platform::MessageIcon::Exclamation;
    rt::Display().MessageBox(request);
}

std::string Hyperlinker::GetListUrl(std::int32_t control, const std::string& address,
                                    std::optional<std::string> firstName, std::optional<std::string> secondName)
{
    PaddedText<kTargetSize> result;
    if (findByControl(control))
        result = BuildMailbox(address, firstName, secondName);
    LISTURL = result;
    return result.Value();
}

std::string Hyperlinker::BuildMailbox(const std::string& address, const std::optional<std::string>& firstName,
                                      const std::optional<std::string>& secondName)
{
    if (address.find('@') == std::string::npos)
        return address;
    std::string result;
    if (!firstName) {
        result = "\"" + TrimRight(address);
    } else {
        result = "\"" + TrimRight(*firstName);
        if (secondName && !TrimRight(*secondName).empty()) {
            if (TrimRight(result).size() > 1)
                result = TrimRight(result) + " " + TrimRight(*secondName);
            else
                result = TrimRight(result) + TrimRight(*secondName);
        }
    }
    result = TrimRight(result) + " <";
    result = TrimRight(result) + TrimRight(address);
    result = TrimRight(result) + ">\"";
    return result;
}

void Hyperlinker::SetUrl(std::int32_t control, std::optional<std::string> url)
{
    if (kindOf(control) == kList)
        return;
    sortForDispatch();
    LinkItem* item = findByControl(control);
    if (!item)
        return;
    item->URL = url ? *url : std::string();
}

}  // namespace menu

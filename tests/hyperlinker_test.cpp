// Links on controls: registration and decoration by kind, hot regions, mouse tracking
// and the hover state, on a window of the null display.

#include "support/LinkWindow.h"

#include "platform/runtime/Timers.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace linktest;
using menu::HAND2_CUR;
using menu::LinkItem;

constexpr std::int32_t kRed = 0x000000FF;
constexpr std::int32_t kBlue = 0x00FF0000;
constexpr std::int32_t kGreen = 0x0000FF00;
constexpr int kUnderline = ControlSpec::kUnderline;

// Holds the arguments given to `AddLink` and what the record must hold afterwards. `region` says
// whether a hot region (the control number plus `kRegionOffset`) exists, and `fontStyle` is the
// control's font style afterwards.
struct AddLinkCase {
    const char* name;
    int control;
    std::optional<std::string> target;
    std::optional<std::int32_t> normal, bright, style;
    // expected record
    std::string url;
    std::int32_t NORMAL, BRIGHT, STYLE, COLUMN;
    std::uint8_t UNDERLINE;
    bool region;        // a hot region control + 2800 exists afterwards
    int fontStyle;      // the control's font style afterwards
};

TEST(HyperlinkerAddLink, RecordsAndDecoratesByKind)
{
    const auto none = std::nullopt;
    // Going by the cases: a string link gets `kStringColour` as its normal colour when that is
    // omitted, keeps a given 0 or -1, is drawn in style 700, and gets a region. Underline style 3
    // sets the underline and `UNDERLINE`; style 2 does not. A list link keeps its target only as
    // `COLUMN`, which is 0 when the target is not a number or is too large. It gets style 2 only
    // when it has a normal colour.
    const AddLinkCase cases[] = {
        {"menu item, target only", kMenuItem, "http://a.example/", none, none, none,
         "http://a.example/", 0, 0, 0, 0, 0, false, 0},
        {"button, target only", kButton, "http://b.example/", none, none, none,
         "http://b.example/", 0, 0, 0, 0, 0, false, 0},
        {"entry, colours given", kEntry, none, kRed, kBlue, 3, "", kRed, kBlue, 0, 0, 1, false, 0},
        {"string, target only", kStringLink, "http://s.example/", none, none, none,
         "http://s.example/", static_cast<std::int32_t>(kStringColour), 0, 0, 0, 0, true, 700},
        {"string, underline 3", kStringLink, "x", none, kBlue, 3,
         "x", static_cast<std::int32_t>(kStringColour), kBlue, 0, 0, 1, true, 700 | kUnderline},
        {"string, underline 2 is off", kStringLink, "x", none, none, 2,
         "x", static_cast<std::int32_t>(kStringColour), 0, 0, 0, 0, true, 700},
        {"string, given 0 stays 0", kStringLink, "x", 0, none, none, "x", 0, 0, 0, 0, 0, true, 700},
        {"string, given -1 stays -1", kStringLink, "x", -1, none, none, "x", -1, 0, 0, 0, 0, true, 700},
        {"picture", kPicture, "http://p.example/", none, none, none,
         "http://p.example/", 0, 0, 0, 0, 0, true, 0},
        {"list, column 3 red and blue", kList, "3", kRed, kBlue, none, "", kRed, kBlue, 2, 3, 0, false, 0},
        {"list, normal -1 counts as omitted", kList, "3", -1, kBlue, none, "", 0, kBlue, 0, 3, 0, false, 0},
        {"list, normal omitted", kList, "3", none, none, none, "", 0, 0, 0, 3, 0, false, 0},
        {"list, bright -1 counts as omitted", kList, "2", kRed, -1, none, "", kRed, 0, 2, 2, 0, false, 0},
        {"list, first link with style 3", kList, "1", kRed, none, 3, "", kRed, 0, 3, 1, 0, false, 0},
        {"list, target not a number", kList, "web", kRed, none, none, "", kRed, 0, 2, 0, 0, false, 0},
        {"list, column no list can have", kList, "99999999999", kRed, none, none, "", kRed, 0, 2, 0, 0, false, 0},
    };
    // Each case uses a fresh window, so the new link is the only one in `ITEMQ`.
    for (const AddLinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        LinkWindow<> w;
        w.links.Setup();
        w.links.AddLink(c.control, c.target, c.normal, c.bright, c.style);
        ASSERT_EQ(w.links.ITEMQ->size(), 1u);
        const LinkItem item = w.Item(c.control);
        EXPECT_EQ(item.URL.Value(), c.url);
        EXPECT_EQ(item.NORMAL, c.NORMAL);
        EXPECT_EQ(item.BRIGHT, c.BRIGHT);
        EXPECT_EQ(item.STYLE, c.STYLE);
        EXPECT_EQ(item.COLUMN, c.COLUMN);
        EXPECT_EQ(item.UNDERLINE, c.UNDERLINE);
        EXPECT_EQ(item.WORKING, 0);
        EXPECT_EQ(w.window->FontStyle(c.control), c.fontStyle);
        const int region = c.control + menu::kRegionOffset;
        ASSERT_EQ(w.window->HasField(region), c.region);
        if (c.region) {
            // Every region is a visible Region control with the hand cursor that reacts at once.
            const ControlState r = w.window->Control(region);
            EXPECT_EQ(r.kind, ControlKind::Region);
            EXPECT_EQ(r.cursor, "~hand.cur");
            EXPECT_TRUE(r.immediate);
            EXPECT_FALSE(r.hidden);
        }
    }
}

TEST(HyperlinkerAddLink, ListStylesFollowTheLinkColours)
{
    LinkWindow<> w;
    w.links.Setup();
    // For a list link with style S, list style S is underlined in the normal colour and S+1 in the
    // bright colour. The link's column uses style S, here 2.
    w.links.AddLink(kList, "3", kRed, kBlue);
    EXPECT_EQ(w.window->ListStyleEntry(kList, 2), (ControlSpec::ListStyle{kUnderline, kRed}));
    EXPECT_EQ(w.window->ListStyleEntry(kList, 3), (ControlSpec::ListStyle{kUnderline, kBlue}));
    EXPECT_EQ(w.window->ColumnStyle(kList, 3), 2);

    // A link without a hover colour sets no hover style; one without a normal colour none at all.
    w.links.AddLink(kList, "4", kGreen, 0);
    EXPECT_EQ(w.window->ListStyleEntry(kList, 4), (ControlSpec::ListStyle{kUnderline, kGreen}));
    EXPECT_EQ(w.window->ListStyleEntry(kList, 5), ControlSpec::ListStyle{});
    EXPECT_EQ(w.window->ColumnStyle(kList, 4), 4);

    LinkWindow<> plain;
    plain.links.Setup();
    // A normal colour of -1 counts as no colour, so the list gets no styles at all, not even for
    // the bright colour.
    plain.links.AddLink(kList, "3", -1, kBlue);
    EXPECT_TRUE(plain.window->Control(kList).listStyles.empty());
    EXPECT_TRUE(plain.window->Control(kList).columnStyles.empty());
}

TEST(HyperlinkerAddLink, StyleNumbersGoUpByTwoPerList)
{
    // Each styled link on a list takes 2 more than the highest style already used there. A given
    // style wins only when it is larger than that. For example, after one link at 2, a given 3
    // becomes 4 and a given 10 stays 10.
    struct Case {
        const char* name;
        int earlier;                       // styled links on the list before
        std::optional<std::int32_t> style; // given to the last link
        std::int32_t expected;
    };
    const Case cases[] = {
        {"first link", 0, std::nullopt, 2},
        {"second link", 1, std::nullopt, 4},
        {"third link", 2, std::nullopt, 6},
        {"second link, given 10 wins", 1, 10, 10},
        {"second link, given 3 loses", 1, 3, 4},
        {"a huge style number is kept", 1, INT32_MAX, INT32_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkWindow<> w;
        w.links.Setup();
        // Earlier links on the same list, each with both colours, so each one takes a style.
        for (int i = 0; i < c.earlier; ++i)
            w.links.AddLink(kList, std::to_string(i + 1), kRed, kBlue);
        // Another list's links do not count.
        w.links.AddLink(kStringLink, "x", kRed, kBlue, 1);
        w.links.AddLink(kList, "9", kRed, kBlue, c.style);
        EXPECT_EQ(w.links.ITEMQ->back().STYLE, c.expected);
        EXPECT_EQ(w.window->ColumnStyle(kList, 9), c.expected);
    }
}

TEST(HyperlinkerAddLink, OmittedArgumentsAreNotZero)
{
    LinkWindow<> w;
    w.links.Setup();
    w.links.AddLink(kStringLink);
    w.links.AddLink(kString, "x", 0);
    EXPECT_EQ(w.Item(kStringLink).NORMAL, static_cast<std::int32_t>(kStringColour));
    EXPECT_TRUE(w.Item(kStringLink).URL.IsBlank());
    EXPECT_EQ(w.Item(kString).NORMAL, 0);
}

// The manual clock keeps a started timer from firing during the test. `Shutdown` afterwards stops
// the timer machinery so no timer is left behind.
TEST(HyperlinkerSetup, PollingEventDecidesTheTimer)
{
    timers::UseManualClock(true);
    struct Case {
        std::optional<std::int32_t> polling;
        std::int32_t handCursor;
        int timer;
    };
    // With no polling event there is no hand cursor event and no timer. Polling by `event::Timer`
    // starts the window's timer at 8. Polling by `MouseMove` starts none. `HANDCURSOR` takes the
    // polling event.
    for (const Case c : {Case{std::nullopt, 0, 0}, Case{event::Timer, event::Timer, 8},
                         Case{event::MouseMove, event::MouseMove, 0}}) {
        LinkWindow<> w;
        EXPECT_EQ(w.links.INITED, 0);
        w.links.Setup(c.polling);
        EXPECT_EQ(w.links.HANDCURSOR, c.handCursor);
        EXPECT_EQ(w.window->Timer(), c.timer);
        // `Setup` marks the links as set up and leaves an empty link list.
        EXPECT_EQ(w.links.INITED, 1);
        ASSERT_TRUE(w.links.ITEMQ);
        EXPECT_TRUE(w.links.ITEMQ->empty());
    }
    timers::UseManualClock(false);
    timers::Shutdown();
}

TEST(HyperlinkerRegions, FollowTheirControls)
{
    LinkWindow<> w;
    w.links.Setup();
    w.links.AddLink(kStringLink, "x");
    w.links.AddLink(kPicture, "y");
    w.links.AddLink(kMenuItem, "z");
    w.links.AddLink(kList, "1", kRed);
    w.links.ResetRegions();
    // The string's region takes the string's rectangle and the picture's region takes the
    // picture's. The menu item and the list get no region.
    EXPECT_EQ(w.window->Control(2801).rect, kStringRect);
    EXPECT_EQ(w.window->Control(2806).rect, w.window->Control(kPicture).rect);
    EXPECT_FALSE(w.window->HasField(2807));
    EXPECT_FALSE(w.window->HasField(2805));

    struct Step {
        bool hidden, disabled;
    };
    // Each step changes the hidden and disabled states and moves the string, then replaces the
    // regions. Each region copies its own control's hidden state, disabled state and rectangle,
    // and nothing from the other control.
    for (const Step s : {Step{true, false}, Step{false, true}, Step{true, true}, Step{false, false}}) {
        w.window->SetHidden(kStringLink, s.hidden);
        w.window->SetDisabled(kPicture, s.disabled);
        w.window->SetRect(kStringLink, {1, 2, 3, 4});
        w.links.ResetRegions();
        EXPECT_EQ(w.window->Control(2801).hidden, s.hidden);
        EXPECT_FALSE(w.window->Control(2801).disabled);
        EXPECT_EQ(w.window->Control(2806).disabled, s.disabled);
        EXPECT_FALSE(w.window->Control(2806).hidden);
        EXPECT_EQ(w.window->Control(2801).rect, (Rect{1, 2, 3, 4}));
    }
}

TEST(HyperlinkerRegions, NeverTakeOverAnotherControl)
{
    LinkWindow<> w;
    w.links.Setup();
    // A control already sits at the picture's region number. `ResetRegions` must leave it as it is
    // and create no region over it.
    w.window->CreateControl(2806, ControlKind::Button, 0);
    w.links.AddLink(kPicture, "x");
    w.links.AddLink(0, "y");   // its region would be the window's own region 2800
    w.links.AddLink(-5, "z");  // and this one's control 2795
    w.links.AddLink(INT32_MAX, "w");
    w.links.ResetRegions();
    // The existing button keeps its kind and its empty rectangle.
    EXPECT_EQ(w.window->Control(2806).kind, ControlKind::Button);
    EXPECT_EQ(w.window->Control(2806).rect, Rect{});
    // The window's own region keeps its rectangle and gets no hand cursor from link 0.
    EXPECT_EQ(w.window->Control(kOwnRegion).rect, (Rect{200, 10, 20, 20}));
    EXPECT_TRUE(w.window->Control(kOwnRegion).cursor.empty());
    EXPECT_FALSE(w.window->HasField(2795));
    EXPECT_EQ(w.links.ITEMQ->size(), 4u);  // the links themselves are kept
    // The only control added is the button, so none of the four links created a region.
    EXPECT_EQ(w.window->Controls().size(), LinkLayout(kNoColour).controls.size() + 1);
}

// --- mouse tracking ---------------------------------------------------------------------

// A string link whose hover is on, the mouse at (x, y), the polling event arrives.
TEST(HyperlinkerTrackMouse, StringEdgesCountAsInside)
{
    // The string covers x 10 to 50 and y 20 to 28, edges included. Only points outside that box
    // post a mouse-out.
    struct Case {
        int x, y;
        bool mouseOut;
    };
    const Case cases[] = {
        {10, 20, false}, {50, 28, false}, {50, 20, false}, {10, 28, false}, {30, 24, false},
        {51, 24, true},  {30, 29, true},  {9, 24, true},   {30, 19, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        LinkWindow<> w;
        w.links.Setup(event::MouseMove);
        w.links.AddLink(kStringLink, "x");
        w.links.AddLink(kButton, "y");
        w.window->SetMousePosition(c.x, c.y);
        w.Send(event::MouseIn, 2801);
        ASSERT_EQ(w.Item(kStringLink).WORKING, 1);
        // Draining the events posted so far lets the check after `TrackMouse` see only what
        // `TrackMouse` posted.
        w.Posted();
        w.window->SetMousePosition(c.x, c.y);
        // `TrackMouse` acts only when the current event is the polling event given to `Setup`.
        rt::SetCurrentEvent({w.window->Id(), event::MouseMove, 0, 0});
        w.links.TrackMouse();
        const auto posted = w.Posted();
        if (c.mouseOut) {
            ASSERT_EQ(posted.size(), 1u);
            EXPECT_EQ(posted[0].event, event::MouseOut);
            EXPECT_EQ(posted[0].field, 2801);  // the region, not the string
        } else {
            EXPECT_TRUE(posted.empty());
        }
        // Only the event side ends the hover.
        EXPECT_EQ(w.Item(kStringLink).WORKING, 1);
    }
}

TEST(HyperlinkerTrackMouse, OtherKindsGetTheirMouseOutThemselves)
{
    timers::UseManualClock(true);
    LinkWindow<> w;
    w.links.Setup(event::Timer);
    w.links.AddLink(kButton, "y");
    w.links.AddLink(kPicture, "z");
    w.Send(event::MouseIn, kButton);
    w.Send(event::MouseIn, 2806);
    w.window->SetMousePosition(290, 190);
    // With timer polling, the mouse at (290, 190) is over neither control. A mouse-out is posted
    // for the button itself and for the picture's region 2806.
    rt::SetCurrentEvent({w.window->Id(), event::Timer, 0, 0});
    w.links.TrackMouse();
    const auto posted = w.Posted();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(std::tie(posted[0].event, posted[0].field), std::make_tuple(event::MouseOut, kButton));
    EXPECT_EQ(std::tie(posted[1].event, posted[1].field), std::make_tuple(event::MouseOut, 2806));
    // A posted mouse-out ends the hover when it comes round.
    for (const Event& e : posted)
        w.Send(e.event, e.field);
    EXPECT_EQ(w.Item(kButton).WORKING, 0);
    EXPECT_EQ(w.Item(kPicture).WORKING, 0);
    timers::UseManualClock(false);
    timers::Shutdown();
}

TEST(HyperlinkerTrackMouse, IdleWithoutPollingOrOnOtherEvents)
{
    // Without polling, or with polling by a code missing from the list below, `TrackMouse` posts
    // nothing for any of these current events.
    for (const std::optional<std::int32_t> polling : {std::optional<std::int32_t>{}, std::optional{13}}) {
        LinkWindow<> w;
        w.links.Setup(polling);
        w.links.AddLink(kButton, "y");
        w.Send(event::MouseIn, kButton);
        w.window->SetMousePosition(290, 190);
        for (int code : {0, event::Accepted, event::Timer, event::MouseOut, event::Sized}) {
            rt::SetCurrentEvent({w.window->Id(), code, 0, 0});
            w.links.TrackMouse();
        }
        EXPECT_TRUE(w.Posted().empty());
    }
}

// Records the row styles a derived class would give.
class RowStyler : public menu::Hyperlinker {
public:
    // Each call to `SetRowStyle` is stored as list, column, row and style.
    std::vector<std::vector<int>> rows;
    void SetRowStyle(std::int32_t list, std::int32_t column, std::int32_t row, std::int32_t style) override
    {
        rows.push_back({list, column, row, style});
    }
};

// Moving onto a row gives the row the link was on before (0 at first) the normal style 2, then
// gives the new row the hover style 3. `WORKING` holds the highlighted row. Leaving the list
// through either edge, or moving to another column, only restores the old row and sets `WORKING`
// to 0.
TEST(HyperlinkerTrackMouse, ListRowUnderTheMouseTakesTheHoverStyle)
{
    using Rows = std::vector<std::vector<int>>;
    struct Step {
        int x;
        Window::ListHit hit;
        Rows calls;
        int working;
    };
    const Step steps[] = {
        {50, {3, 4, 0}, {{kList, 3, 0, 2}, {kList, 3, 4, 3}}, 4},
        {60, {3, 4, 0}, {}, 4},                                   // same row: nothing
        {60, {3, 6, 0}, {{kList, 3, 4, 2}, {kList, 3, 6, 3}}, 6},
        {100, {3, 6, 0}, {{kList, 3, 6, 2}}, 0},                  // right edge is outside
        {0, {3, 2, 0}, {}, 0},                                    // so is the left edge
        {1, {3, 2, 0}, {{kList, 3, 0, 2}, {kList, 3, 2, 3}}, 2},
        {50, {1, 2, 0}, {{kList, 3, 2, 2}}, 0},                   // another column
    };
    LinkWindow<RowStyler> w;
    w.links.Setup(event::MouseMove);
    w.links.AddLink(kList, "3", kRed, kBlue);
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "x " << s.x << " row " << s.hit.row);
        w.window->SetMousePosition(s.x, 60);
        w.window->SetListMouse(kList, s.hit);
        w.links.rows.clear();
        w.Send(event::MouseMove, 0);
        EXPECT_EQ(w.links.rows, s.calls);
        EXPECT_EQ(w.Item(kList).WORKING, s.working);
    }
}

TEST(HyperlinkerTrackMouse, ListCursorOverEitherLinkColumn)
{
    struct Step {
        Window::ListHit hit;
        std::string cursor;
    };
    // The hand cursor appears over a cell in either linked column, 3 or 4. It does not appear over
    // column 1 or over a header cell, which the third field marks.
    const Step steps[] = {
        {{3, 1, 0}, HAND2_CUR}, {{4, 1, 0}, HAND2_CUR}, {{1, 1, 0}, ""},
        {{4, 2, 0}, HAND2_CUR}, {{4, 0, 1}, ""},  // a header is no cell
    };
    LinkWindow<RowStyler> w;
    w.links.Setup(event::MouseMove);
    // The first link has no colours, so no styles: it never styles a row.
    w.links.AddLink(kList, "3");
    w.links.AddLink(kList, "4");
    w.window->SetMousePosition(50, 60);
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "column " << s.hit.column);
        w.window->SetListMouse(kList, s.hit);
        w.Send(event::MouseMove, 0);
        EXPECT_EQ(w.window->Cursor(kList), s.cursor);
    }
    EXPECT_TRUE(w.links.rows.empty());
    // The application's cursor is not the list's business.
    EXPECT_EQ(rt::AppCursor(), "");
}

// --- hover ------------------------------------------------------------------------------

TEST(HyperlinkerHover, StringTakesBrightColourAndHandCursorOnce)
{
    LinkWindow<> w;
    w.links.Setup();
    w.links.AddLink(kStringLink, "x", std::nullopt, kBlue);
    // The first mouse-in sets the bright colour, the hand cursor and `WORKING`.
    w.Send(event::MouseIn, 2801);
    EXPECT_EQ(w.window->FontColour(kStringLink), static_cast<Colour>(kBlue));
    EXPECT_EQ(rt::AppCursor(), HAND2_CUR);
    EXPECT_EQ(w.Item(kStringLink).WORKING, 1);

    // A second move changes neither colour nor cursor.
    w.window->SetFontColour(kStringLink, kGreen);
    rt::RestoreAppCursor();
    w.Send(event::MouseMove, 2801);
    EXPECT_EQ(w.window->FontColour(kStringLink), static_cast<Colour>(kGreen));
    EXPECT_EQ(rt::AppCursor(), "");

    rt::SetAppCursor(HAND2_CUR);
    // Mouse-out restores the normal colour, clears the application cursor and ends the hover.
    w.Send(event::MouseOut, 2801);
    EXPECT_EQ(w.window->FontColour(kStringLink), kStringColour);
    EXPECT_EQ(rt::AppCursor(), "");
    EXPECT_EQ(w.Item(kStringLink).WORKING, 0);
}

TEST(HyperlinkerHover, ColourAfterHoverByNormal)
{
    constexpr Colour kWindowFont = 0x00445566;
    // A normal colour of 0 or -1 is replaced at the first hover by the string's colour at that
    // moment. When that colour is black, mouse-out gives the window's font colour instead, or
    // black when the window has none.
    struct Case {
        const char* name;
        Colour stringColour;     // the string's colour when the mouse comes
        std::optional<std::int32_t> normal;
        Colour windowFont;
        std::int32_t NORMAL;     // the record's NORMAL after the first hover
        Colour after;            // the string's colour after mouse-out
    };
    const Case cases[] = {
        {"normal given", kStringColour, kRed, kNoColour, kRed, kRed},
        {"normal omitted: the string's own", kStringColour, std::nullopt, kNoColour, static_cast<std::int32_t>(kStringColour), kStringColour},
        {"normal -1: taken at first hover", kStringColour, -1, kNoColour, static_cast<std::int32_t>(kStringColour), kStringColour},
        {"normal 0: taken at first hover", kStringColour, 0, kWindowFont, static_cast<std::int32_t>(kStringColour), kStringColour},
        {"black string: the window's font colour", 0, 0, kWindowFont, 0, kWindowFont},
        {"black string, window without colour: black", 0, 0, kNoColour, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkWindow<> w(c.windowFont);
        w.window->SetFontColour(kStringLink, c.stringColour);
        w.links.Setup();
        w.links.AddLink(kStringLink, "x", c.normal, kBlue);
        w.Send(event::MouseIn, 2801);
        EXPECT_EQ(w.window->FontColour(kStringLink), static_cast<Colour>(kBlue));
        EXPECT_EQ(w.Item(kStringLink).NORMAL, c.NORMAL);
        w.Send(event::MouseOut, 2801);
        EXPECT_EQ(w.window->FontColour(kStringLink), c.after);
    }
}

TEST(HyperlinkerHover, WithoutBrightColourOnlyTheCursorChanges)
{
    // A bright colour of 0 or -1 leaves the string's colour alone, and only the cursor changes.
    for (const std::int32_t bright : {0, -1}) {
        LinkWindow<> w;
        w.links.Setup();
        w.links.AddLink(kStringLink, "x", std::nullopt, bright);
        w.Send(event::MouseIn, 2801);
        EXPECT_EQ(w.window->FontColour(kStringLink), kStringColour);
        EXPECT_EQ(rt::AppCursor(), HAND2_CUR);
        w.Send(event::MouseOut, 2801);
        EXPECT_EQ(w.window->FontColour(kStringLink), kStringColour);
        EXPECT_EQ(rt::AppCursor(), "");
    }
}

TEST(HyperlinkerHover, ListLinksLeaveTheApplicationCursorAlone)
{
    LinkWindow<> w;
    w.links.Setup(event::MouseMove);
    w.links.AddLink(kList, "3", kRed, kBlue);
    w.window->SetListColumn(kList, 3);
    w.window->SetMousePosition(50, 60);
    w.window->SetListMouse(kList, {3, 5, 0});
    w.Send(event::MouseMove, 0);
    // The mouse over row 5 of the link's column sets `WORKING` to 5.
    ASSERT_EQ(w.Item(kList).WORKING, 5);  // row 5 highlighted
    rt::SetAppCursor(HAND2_CUR);
    // Mouse-in and mouse-out on a list touch neither the application cursor nor the highlighted
    // row.
    w.Send(event::MouseOut, kList);
    EXPECT_EQ(rt::AppCursor(), HAND2_CUR);
    EXPECT_EQ(w.Item(kList).WORKING, 5);
    rt::RestoreAppCursor();
    w.Send(event::MouseIn, kList);
    EXPECT_EQ(rt::AppCursor(), "");
    EXPECT_EQ(w.Item(kList).WORKING, 5);
}

TEST(HyperlinkerHover, ButtonHoverSetsTheCursorAndKeepsItsColour)
{
    LinkWindow<> w;
    w.links.Setup();
    w.links.AddLink(kButton, "x", kRed, kBlue);
    w.Send(event::MouseIn, kButton);
    EXPECT_EQ(rt::AppCursor(), HAND2_CUR);
    // A button's hover never sets its font colour, even with colours given.
    EXPECT_EQ(w.window->FontColour(kButton), kNoColour);
    w.Send(event::MouseOut, kButton);
    EXPECT_EQ(rt::AppCursor(), "");
}

TEST(HyperlinkerCursor, ListenerHearsEveryChangeInOrder)
{
    LinkWindow<> w;  // its display hears the cursor changes
    w.links.Setup();
    w.links.AddLink(kButton, "x");
    w.Send(event::MouseIn, kButton);
    w.Send(event::MouseMove, kButton);
    w.Send(event::MouseOut, kButton);
    const std::vector<std::string> heard = w.display.Cursors();
    // The display hears the hand cursor once and then the reset once, in that order. The move in
    // between adds nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{HAND2_CUR, ""}));
}

}  // namespace

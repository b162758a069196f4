#pragma once
// Turns controls of a window into links. Each link is registered with a target (a web
// address, a mail address, or for a list the column that holds the targets); the
// object decorates the control by its kind, keeps hot regions over string and picture
// links, follows the mouse to show and end the hover state, and opens the target when
// the link is used: a mail address through the user's registered mail program, any
// other target through the desktop's opener.
//
// One object per window, used only on the thread that owns the window. The owner calls
// Setup once, AddLink for each link and ResetRegions in its Setup hook, and
// DispatchEvent from its OnEvent hook before the class library's OnEvent.
//
// The class is written by subject, one file each:
//   Hyperlinker.cpp         set-up, and the links and their table (registration,
//                           decoration, SetUrl)
//   HyperlinkerEvents.cpp   which link an event belongs to, and what each event does
//   HyperlinkerHover.cpp    hot regions, the hover state and the mouse
//   HyperlinkerOpening.cpp  the target of a used link and how it is opened, with the
//                           registry reads; LinkOpeners.h and ShellErrors.h beside it
//   LinkKinds.h             what a link does on each kind of control

#include "menu/FixedText.h"
#include "menu/LinkItem.h"
#include "menu/LinkKinds.h"
#include "menu/LinkOpeners.h"
#include "menu/OpenCommands.h"
#include "menu/ShellErrors.h"
#include "platform/runtime/Runtime.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace menu {

constexpr long kRegistryReadLimit = 200;       // bytes a registry read may return, terminator included
constexpr std::size_t kRunTextLength = 4095;   // characters handed to the opener or the mail program

class Hyperlinker {
    // What the two open-command fields wait for; made before them.
    OpenCommandReading openCommands_{[this] { ReadOpenCommands(); }};

public:
    explicit Hyperlinker(platform::WindowPtr window = nullptr);
    virtual ~Hyperlinker() = default;
    Hyperlinker(const Hyperlinker&) = delete;
    Hyperlinker& operator=(const Hyperlinker&) = delete;

    // Fields.
    std::unique_ptr<LinkQueue> ITEMQ;      // the links; made by Setup
    OpenCommand HYPERBROWSER{openCommands_};  // the ".htm" open command (read, kept, unused)
    OpenCommand HYPEREMAIL{openCommands_};    // the mail program's open command
    std::int32_t HANDCURSOR = 0;           // the polling event of TrackMouse; 0: no polling
    PaddedText<kTargetSize> LISTURL;       // the last target GetListUrl built
    std::uint8_t INITED = 0;
    PaddedText<kTargetSize> URLTORUN;      // the target RunUrl opens

    const platform::WindowPtr& Win() const { return window_; }
    void SetWindow(platform::WindowPtr window) { window_ = std::move(window); }
    void SetOpeners(LinkOpeners openers) { openers_ = std::move(openers); }

    // An omitted argument is distinct from every value: an omitted normal colour of a
    // string link takes the string's font colour, a given 0 stays 0. For a list the
    // target is the number of the column that holds the targets, as text.
    virtual void AddLink(std::int32_t control, std::optional<std::string> target = std::nullopt,
                         std::optional<std::int32_t> normal = std::nullopt,
                         std::optional<std::int32_t> bright = std::nullopt,
                         std::optional<std::int32_t> styleOrUnderline = std::nullopt);
    // Makes the link table afresh and fixes the polling event; the open commands are
    // read when they are first needed (OpenCommands.h).
    virtual void Setup(std::optional<std::int32_t> pollingEvent = std::nullopt);
    virtual void TrackMouse();
    virtual void ResetRegions();
    virtual void RunUrl(std::int32_t control);
    // Gives one row's cell of a list's link column a style; empty here, for a derived
    // class that styles rows.
    virtual void SetRowStyle(std::int32_t list, std::int32_t column, std::int32_t row, std::int32_t style);
    virtual void DispatchEvent();
    virtual std::string GetListUrl(std::int32_t control, const std::string& address,
                                   std::optional<std::string> firstName = std::nullopt,
                                   std::optional<std::string> secondName = std::nullopt);
    virtual void SetUrl(std::int32_t control, std::optional<std::string> url = std::nullopt);

private:
    // The links and their table (Hyperlinker.cpp).
    void ClearLink(LinkItem& item, std::int32_t control);
    void DecorateControl(const LinkItem& item, int kind);
    void SetHoverStyle(const LinkItem& item);
    LinkQueue& queue();
    int kindOf(int control) const;
    void sortForDispatch();
    LinkItem* findByControl(int control);

    // Events (HyperlinkerEvents.cpp).
    void HandleLinkEvent(std::size_t position);
    void HandleEveryLink();

    // Hot regions and hover (HyperlinkerHover.cpp).
    void createRegion(int control);
    void beginHover(std::size_t position);
    void endHover(std::size_t position);
    void placeRegions(std::size_t position);

    // Opening (HyperlinkerOpening.cpp).
    void ReadOpenCommands();
    void activate(std::size_t position);
    std::string BuildMailbox(const std::string& address, const std::optional<std::string>& firstName,
                             const std::optional<std::string>& secondName);

    platform::WindowPtr window_;
    LinkOpeners openers_;
    // State shared by the routines of one DispatchEvent call.
    PaddedText<kTargetSize> target_;
    int eventControl_ = 0;
};

}  // namespace menu

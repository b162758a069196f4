// The event side of the link object: which link an event of the window belongs to,
// and what each event does to it. Every event ends with the mouse tracking.

#include "menu/Hyperlinker.h"

namespace menu {

namespace rt = platform::rt;
namespace event = platform::event;

void Hyperlinker::DispatchEvent()
{
    target_.Clear();
    sortForDispatch();
    const int number = rt::Field();
    const int kind = kindOf(number);
    eventControl_ = number;
    if (IsList(kind)) {
        // A list has one link per target column; a column without one is no link.
        const int column = window_->ListColumn(number);
        for (std::size_t i = 0; i < queue().size(); ++i) {
            if (queue()[i].CONTROL == number && queue()[i].COLUMN == column) {
                HandleLinkEvent(i);
                break;
            }
        }
    } else if (const std::optional<int> control = LinkedControlOf(kind, number)) {
        // The control's link; with none, the fallback walks the whole table for it.
        eventControl_ = *control;
        LinkItem* item = findByControl(*control);
        if (item)
            HandleLinkEvent(static_cast<std::size_t>(item - queue().data()));
        else
            HandleEveryLink();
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
    // What each event does to the link it reached; any other event does nothing.
    struct Step {
        int event;
        void (Hyperlinker::*act)(std::size_t position);
    };
    static constexpr Step kSteps[] = {
        {event::MouseIn, &Hyperlinker::beginHover},
        {event::MouseMove, &Hyperlinker::beginHover},
        {event::MouseOut, &Hyperlinker::endHover},
        {event::Accepted, &Hyperlinker::activate},
        {event::Sized, &Hyperlinker::placeRegions},
    };
    if (!window_ || position >= queue().size())
        return;
    const int code = rt::EventCode();
    for (const Step& step : kSteps) {
        if (step.event == code) {
            (this->*step.act)(position);
            return;
        }
    }
}

}  // namespace menu

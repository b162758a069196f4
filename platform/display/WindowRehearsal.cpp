/*
 * Builds each given layout as an unshown window, renders it once into an offscreen image and
 * destroys it, one step per turn of the event loop so other events run between steps. A shared
 * Rehearsal carries the progress; each queued step holds it, while the returned stopper holds only
 * a weak reference, so calling it after the run ends does nothing.
 */
#include "platform/display/WindowRehearsal.h"

#include "platform/display/GuiBridge.h"
#include "platform/display/QtWindowView.h"
#include "platform/display/WallpaperMdiArea.h"

#include <QCoreApplication>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace platform {
namespace {

// Turns a layout into a first snapshot: its own rect and caption, and each control spec copied
// into a control state whose other fields keep their defaults.
WindowState stateOf(const WindowLayout& layout)
{
    WindowState state;
    state.layout = layout;
    state.rect = layout.rect;
    state.caption = layout.caption;
    for (const ControlSpec& spec : layout.controls) {
        ControlState c;
        static_cast<ControlSpec&>(c) = spec;
        state.controls.push_back(std::move(c));
    }
    return state;
}

struct Rehearsal {
    std::vector<WindowLayout> layouts;
    std::function<bool()> goOn;
    std::function<void()> done;
    std::size_t next = 0;
    std::unique_ptr<QtWindowView> view;
    bool stopped = false;

    // One step per turn of the loop: build the window, paint it, throw it away.
    static void step(std::shared_ptr<Rehearsal> r)
    {
        // Checked before every step, so a stop or a false goOn destroys any half-done window and
        // ends the chain without calling done.
        if (r->stopped || !r->goOn || !r->goOn()) {
            r->view.reset();
            return;
        }
        if (!r->view) {
            if (r->next == r->layouts.size()) {
                if (r->done)
                    r->done();
                return;
            }
            // Standing alone (no frame), it is made as a top-level window, never shown.
            r->view = std::make_unique<QtWindowView>(stateOf(r->layouts[r->next++]), nullptr);
        } else if (QWidget* top = r->view->Top(); top && !top->property("quilleryRehearsed").toBool()) {
            // The mark makes the next step destroy the window, so each layout takes three steps:
            // build, render, destroy.
            top->setProperty("quilleryRehearsed", true);
            QImage image(top->size(), QImage::Format_ARGB32_Premultiplied);
            top->render(&image);
        } else {
            r->view.reset();
        }
        later(r);
    }

    // The next step on a later turn; dropped with the application if it goes first.
    static void later(const std::shared_ptr<Rehearsal>& r)
    {
        QTimer::singleShot(0, QCoreApplication::instance(), [r] { step(r); });
    }
};

}  // namespace

std::function<void()> RehearseWindows(std::vector<WindowLayout> layouts, std::function<bool()> goOn,
                                      std::function<void()> done)
{
    gui::AssertGuiThread("RehearseWindows");
    auto r = std::make_shared<Rehearsal>();
    r->layouts = std::move(layouts);
    r->goOn = std::move(goOn);
    r->done = std::move(done);
    Rehearsal::later(r);
    return [weak = std::weak_ptr<Rehearsal>(r)] {
        if (auto r = weak.lock()) {
            r->stopped = true;
            r->view.reset();
        }
    };
}

}  // namespace platform

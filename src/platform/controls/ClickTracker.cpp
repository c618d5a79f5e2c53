// Clicks on controls that have no window of their own.
#include "controls/ClickTracker.h"

#include <utility>

namespace kisera {

// Turns left-button events into clicks by keeping the index of the pressed control from press to
// release. Qt reports a double click as press, release, double click, release, so clearing the
// index at the third leaves the last release nothing to click.
ClickTracker::ClickTracker(std::vector<Control> controls) : controls_(std::move(controls)) {}

void ClickTracker::press(QPoint at)
{
    pressed_.reset();
    // Counts down without going below zero: three controls are tried as 2, 1, 0.
    for (std::size_t i = controls_.size(); i-- > 0;) {
        if (controls_[i].shown() && controls_[i].place().contains(at)) {
            pressed_ = i;
            return;
        }
    }
}

void ClickTracker::doubleClick()
{
    pressed_.reset();
}

void ClickTracker::mouse(const QMouseEvent& event)
{
    if (event.button() != Qt::LeftButton)
        return;
    const QPoint at = event.position().toPoint();
    switch (event.type()) {
    case QEvent::MouseButtonPress:
        press(at);
        break;
    case QEvent::MouseButtonDblClick:
        doubleClick();
        break;
    case QEvent::MouseButtonRelease:
        release(at);
        break;
    default:
        break;
    }
}

void ClickTracker::release(QPoint at)
{
    // Emptied before the click runs, so one press gives at most one click.
    const auto pressed = std::exchange(pressed_, std::nullopt);
    if (pressed && controls_[*pressed].place().contains(at))
        controls_[*pressed].click();
}

} // namespace kisera

// Clicks on the controls drawn on the form.
#include "controls/ClickTracker.h"

#include <utility>

namespace kisera {

// Turns raw presses and releases into clicks: press remembers the index of the control it hit, and
// release consumes that index and runs the click.
ClickTracker::ClickTracker(std::vector<Control> controls) : controls_(std::move(controls)) {}

void ClickTracker::press(POINT at)
{
    pressed_.reset();
    // Counts down from the topmost control: with four controls, i is 3, 2, 1, 0.
    for (std::size_t i = controls_.size(); i-- > 0;) {
        const RECT place = controls_[i].place();
        if (controls_[i].shown() && ::PtInRect(&place, at)) {
            pressed_ = i;
            return;
        }
    }
}

void ClickTracker::doubleClick()
{
    pressed_.reset();
}

void ClickTracker::release(POINT at)
{
    // Emptied before the click runs, so one press gives at most one click.
    const auto pressed = std::exchange(pressed_, std::nullopt);
    if (!pressed)
        return;
    const RECT place = controls_[*pressed].place();
    if (::PtInRect(&place, at))
        controls_[*pressed].click();
}

} // namespace kisera

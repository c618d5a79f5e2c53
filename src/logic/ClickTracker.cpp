// Clicks on the form's windowless controls.
#include "ClickTracker.h"

#include <utility>

namespace kisera {

ClickTracker::ClickTracker(std::vector<Control> controls) : controls_(std::move(controls)) {}

void ClickTracker::press(Point at)
{
    pressed_.reset();
    // Counts down from the topmost control; testing before the decrement lets the unsigned index
    // reach 0 and stop, and an empty list is skipped.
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

void ClickTracker::release(Point at)
{
    // Forgotten before the click runs, so a further release without a new press clicks nothing.
    const auto pressed = std::exchange(pressed_, std::nullopt);
    if (pressed && controls_[*pressed].place().contains(at))
        controls_[*pressed].click();
}

} // namespace kisera

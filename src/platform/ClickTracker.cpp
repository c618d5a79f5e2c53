// Clicks on controls that have no window of their own.
#include "ClickTracker.h"

#include <utility>

namespace kisera {

ClickTracker::ClickTracker(std::vector<Control> controls) : controls_(std::move(controls)) {}

void ClickTracker::press(QPoint at)
{
    // Cleared first, so a press that hits no control leaves none remembered.
    pressed_ = -1;
    // Runs from the top of the stack down, so the first hit is the topmost.
    for (int i = static_cast<int>(controls_.size()) - 1; i >= 0; --i) {
        const Control& control = controls_[static_cast<std::size_t>(i)];
        if (control.shown() && control.place().contains(at)) {
            pressed_ = i;
            return;
        }
    }
}

void ClickTracker::doubleClick()
{
    pressed_ = -1;
}

int ClickTracker::release(QPoint at)
{
    // Taking the index also resets it, so one press gives at most one click.
    const int pressed = std::exchange(pressed_, -1);
    if (pressed < 0 || !controls_[static_cast<std::size_t>(pressed)].place().contains(at))
        return -1;
    return pressed;
}

} // namespace kisera

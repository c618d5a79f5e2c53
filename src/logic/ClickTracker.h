// Clicks on the form's controls that have no window of their own: press, release and double click.
#pragma once

#include "Geometry.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace kisera {

// A click is a release over the control on which the press began. The press goes to the topmost
// shown control under it; the release counts over the control's place even if the control was
// hidden in between. The second press of a double click starts no click (a double click is one
// click, made by its first press and release).
class ClickTracker {
public:
    struct Control {
        std::function<Rect()> place; // in the form's client area
        std::function<bool()> shown;
        std::function<void()> click;
    };

    // Controls from the bottom of the stack to the top.
    explicit ClickTracker(std::vector<Control> controls);

    void press(Point at);
    void doubleClick();
    // Runs the click of the control pressed, when the release is over its place.
    void release(Point at);

private:
    std::vector<Control> controls_;
    std::optional<std::size_t> pressed_;
};

} // namespace kisera

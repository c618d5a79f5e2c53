// A control drawn on its window's surface, with no window of its own: where it is, whether it
// shows, and what a click on it does.
#pragma once

#include <QRect>

#include <functional>

namespace kisera {

struct WindowlessControl {
    std::function<QRect()> place; // in the window's coordinates
    std::function<bool()> shown;
    std::function<void()> click; // run when the control is clicked, or pressed from the keyboard
};

} // namespace kisera

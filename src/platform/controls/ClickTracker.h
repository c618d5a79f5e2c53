// Clicks on controls that have no window of their own: press, release and double click.
#pragma once

#include "controls/WindowlessControl.h"

#include <QMouseEvent>
#include <QPoint>

#include <cstddef>
#include <optional>
#include <vector>

namespace kisera {

// A click is a release over the control on which the press began. The press goes
// to the topmost shown control under it; the release counts over the control's
// place even if the control was hidden in between. The second press of a double
// click starts no click.
class ClickTracker {
public:
    using Control = WindowlessControl;

    // Controls from the bottom of the stack to the top.
    explicit ClickTracker(std::vector<Control> controls);

    void press(QPoint at);
    void doubleClick();
    // Runs the click of the control pressed, when the release is over its place.
    void release(QPoint at);
    // A widget's left-button press, double click or release, passed on as one of the above.
    void mouse(const QMouseEvent& event);

private:
    std::vector<Control> controls_;
    std::optional<std::size_t> pressed_;
};

} // namespace kisera

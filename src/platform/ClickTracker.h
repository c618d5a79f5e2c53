// Clicks on controls that have no window of their own: press, release and double click.
#pragma once

#include <QPoint>
#include <QRect>

#include <functional>
#include <vector>

namespace kisera {

// A click is a release over the control on which the press began. The press goes
// to the topmost shown control under it; the release counts over the control's
// place even if the control was hidden in between. The second press of a double
// click starts no click.
class ClickTracker {
public:
    struct Control {
        std::function<QRect()> place;
        std::function<bool()> shown;
    };

    // Controls from the bottom of the stack to the top.
    explicit ClickTracker(std::vector<Control> controls);

    void press(QPoint at);
    void doubleClick();
    // The index of the clicked control, or -1.
    int release(QPoint at);

private:
    std::vector<Control> controls_;
    int pressed_ = -1;
};

} // namespace kisera

// Clicks on the controls drawn on the form: press, release and double click.
#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace kisera {

// A click is a release over the control on which the press began. The press goes to the topmost
// shown control under it; the release counts over the control's place even if the control was
// hidden in between. The second press of a double click starts no click.
class ClickTracker {
public:
    struct Control {
        std::function<RECT()> place; // in the form's client coordinates
        std::function<bool()> shown;
        std::function<void()> click;
    };

    // Controls from the bottom of the stack to the top.
    explicit ClickTracker(std::vector<Control> controls);
    void press(POINT at);
    void doubleClick();
    // Runs the click of the control pressed, when the release is over its place.
    void release(POINT at);

private:
    std::vector<Control> controls_;
    std::optional<std::size_t> pressed_;
};

} // namespace kisera

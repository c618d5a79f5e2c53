// Which of a window's windowless controls has the keyboard focus, and where the focus goes next.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace kisera {

// Only a shown control ever holds the focus: a control that is hidden loses it, and no key
// reaches it. The order of the controls is the order Tab visits them in.
class KeyboardFocus {
public:
    // What the focus needs of a control, whatever draws it.
    struct Control {
        std::function<bool()> shown;
        std::function<void()> press; // Enter or Space on it: what a click on it does
        std::function<bool()> done;  // a done control is passed over when the focus moves on
    };

    explicit KeyboardFocus(std::vector<Control> controls);

    std::optional<std::size_t> current() const { return current_; }

    // After the controls may have changed: a focus on a control that no longer shows is dropped,
    // and while nothing has the focus it goes to the first shown control that is not done.
    void follow();
    // Tab (forward) or Shift+Tab among the shown controls, round and round; nothing when none shows.
    void step(bool forward);
    // Enter or Space: runs the focused control's click, then the focus moves on to the next shown
    // control that is not done (it stays where it is when there is none).
    void press();

private:
    bool shown(std::size_t i) const { return controls_[i].shown(); }
    bool waiting(std::size_t i) const { return shown(i) && !controls_[i].done(); }
    // The first control after `from` (round and round, `from` itself last) that passes `test`.
    std::optional<std::size_t> nextFrom(std::size_t from, bool forward,
                                        const std::function<bool(std::size_t)>& test) const;

    std::vector<Control> controls_;
    std::optional<std::size_t> current_;
};

} // namespace kisera

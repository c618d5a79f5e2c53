// Keyboard focus among windowless controls.
#include "KeyboardFocus.h"

#include <utility>

namespace kisera {

KeyboardFocus::KeyboardFocus(std::vector<Control> controls) : controls_(std::move(controls)) {}

std::optional<std::size_t> KeyboardFocus::nextFrom(std::size_t from, bool forward,
                                                   const std::function<bool(std::size_t)>& test) const
{
    const std::size_t n = controls_.size();
    for (std::size_t k = 1; k <= n; ++k) {
        // Adding n before subtracting keeps the unsigned index from wrapping: with n = 3 and from
        // = 0, going back tries 2, 1, then 0 itself.
        const std::size_t i = forward ? (from + k) % n : (from + n - k % n) % n;
        if (test(i))
            return i;
    }
    return std::nullopt;
}

void KeyboardFocus::follow()
{
    if (current_ && !shown(*current_))
        current_.reset();
    // Searching on from the last index tries control 0 first; the empty check keeps size() - 1
    // from wrapping.
    if (!current_ && !controls_.empty())
        current_ = nextFrom(controls_.size() - 1, true, [this](std::size_t i) { return waiting(i); });
}

void KeyboardFocus::step(bool forward)
{
    if (controls_.empty())
        return;
    // With no focus, the start is one step before the wanted end: of three shown controls, Tab
    // goes from 2 to 0, Shift+Tab from 0 to 2.
    const std::size_t from = current_ ? *current_ : (forward ? controls_.size() - 1 : 0);
    if (const auto next = nextFrom(from, forward, [this](std::size_t i) { return shown(i); }))
        current_ = next;
}

void KeyboardFocus::press()
{
    if (!current_ || !shown(*current_))
        return;
    // Copied so that the search goes on from the pressed control even if its click changes
    // current_.
    const std::size_t pressed = *current_;
    controls_[pressed].press();
    // The click may have hidden what had the focus.
    if (const auto next = nextFrom(pressed, true, [this](std::size_t i) { return waiting(i); }))
        current_ = next;
    else
        follow();
}

} // namespace kisera

// A wish: a label drawn on the form's surface, with no window of its own.
#pragma once

#include "GameView.h"
#include "controls/Density.h"

#include <windows.h>

#include <string>

namespace kisera {

// Draws a wish wherever the form has it stand, in the colour the form gives it.
class WishLabel {
public:
    // `font` (at 96 dpi, which the label is measured in) stays the caller's and must outlive the
    // label.
    WishLabel(std::wstring caption, HFONT font);

    // The size of its text in its font, at 96 dpi.
    SIZE size() const { return size_; }
    // At `place` (96 dpi) in `colour` on the form's black, at `density` in `font` (the caller's,
    // at that density); with `focusMark` the dotted focus rectangle just inside its place.
    void paint(HDC dc, Density density, HFONT font, const RECT& place, Colour colour, bool focusMark) const;

private:
    std::wstring caption_;
    SIZE size_{};
};

} // namespace kisera

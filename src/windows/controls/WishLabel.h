// A wish: a label drawn on the form's surface, with no window of its own.
#pragma once

#include "GameView.h"
#include "controls/Density.h"

#include <windows.h>

#include <string>

namespace kisera {

class WishLabel {
public:
    // `font` (at 96 dpi, which the label is measured in) stays the caller's and must outlive the
    // label.
    WishLabel(std::wstring caption, HFONT font, POINT place);

    bool visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    Colour colour() const { return colour_; }
    void setColour(Colour colour) { colour_ = colour; }
    void moveTo(POINT place) { place_ = place; }
    // Where it stands at 96 dpi: its top-left corner and the size of its text in its font.
    RECT place() const;
    // In its colour on the form's black, when shown, at `density` in `font` (the caller's, at
    // that density); with `focusMark` the dotted focus rectangle just inside its place.
    void paint(HDC dc, Density density, HFONT font, bool focusMark) const;

private:
    std::wstring caption_;
    HFONT font_;
    POINT place_;
    SIZE size_{};
    Colour colour_ = clYellow;
    bool visible_ = true;
};

} // namespace kisera

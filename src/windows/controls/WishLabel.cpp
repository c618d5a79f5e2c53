// A wish drawn on the form.
#include "controls/WishLabel.h"

#include <utility>

namespace kisera {

// The label keeps only its text and measured size, so the font is used here just for measuring, on
// the screen's context, and selected out again before that is released.
WishLabel::WishLabel(std::wstring caption, HFONT font) : caption_(std::move(caption))
{
    const HDC screen = ::GetDC(nullptr);
    const HGDIOBJ old = ::SelectObject(screen, font);
    ::GetTextExtentPoint32W(screen, caption_.c_str(), static_cast<int>(caption_.size()), &size_);
    ::SelectObject(screen, old);
    ::ReleaseDC(nullptr, screen);
}

void WishLabel::paint(HDC dc, Density density, HFONT font, const RECT& place, Colour colour, bool focusMark) const
{
    const HGDIOBJ old = ::SelectObject(dc, font);
    ::SetTextColor(dc, colour); // COLORREF has red in the low byte, as Colour does
    ::SetBkColor(dc, RGB(0, 0, 0));
    ::SetBkMode(dc, OPAQUE);
    // ETO_OPAQUE fills the whole rectangle with black before the text, so no separate erase is
    // needed; ETO_CLIPPED cuts longer text.
    const RECT r = density.pixels(place);
    ::ExtTextOutW(dc, r.left, r.top, ETO_OPAQUE | ETO_CLIPPED, &r, caption_.c_str(),
                  static_cast<UINT>(caption_.size()), nullptr);
    ::SelectObject(dc, old);
    // DrawFocusRect inverts pixels, so a second call would erase it; the fill above gives it fresh
    // ground.
    if (focusMark)
        ::DrawFocusRect(dc, &r);
}

} // namespace kisera

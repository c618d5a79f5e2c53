// The screen's pixel density for a window, and the program's 96-dpi sizes at that density.
#pragma once

#include <windows.h>

namespace kisera {

// The program is per-monitor aware (its manifest): Windows does not stretch it, and it draws
// itself at the density of the monitor it is on. Every place the program keeps is at 96 dpi;
// these turn it into the screen's pixels and back.
class Density {
public:
    static constexpr int Standard = 96;

    explicit Density(int dpi = Standard) : dpi_(dpi > 0 ? dpi : Standard) {}
    // The density of the monitor `window` is on (GetDpiForWindow where the system has it, which
    // Windows 10 1607 brought; the screen's before that).
    static Density of(HWND window);
    // Asks the system for per-monitor awareness (v2), as the manifest does, for systems that read
    // only one of the manifest's forms; where the manifest was taken, the system refuses it.
    static void askPerMonitorAwareness();

    int dpi() const { return dpi_; }
    // A length at 96 dpi in the screen's pixels, rounded; and a place on the screen back at 96 dpi.
    int pixels(int length) const { return ::MulDiv(length, dpi_, Standard); }
    RECT pixels(const RECT& place) const
    {
        return RECT{pixels(place.left), pixels(place.top), pixels(place.right), pixels(place.bottom)};
    }
    // The pixel at 96 dpi whose enlargement covers a point of the screen: pixels() of it is at or
    // before the point, pixels() of the next after it, so that a click on any pixel a control is
    // drawn in reaches that control.
    POINT standard(POINT at) const { return POINT{down(at.x), down(at.y)}; }
    // The outer size of a window of `style` whose client area is `clientWidth` × `clientHeight` at
    // 96 dpi, at this density (the frame too is the monitor's).
    SIZE frameFor(int clientWidth, int clientHeight, DWORD style, DWORD extendedStyle) const;

private:
    // pixels() rounds half up: length L is covered by the pixel P with P * dpi < 96 * L + 48
    // <= (P + 1) * dpi, rounded down here.
    int down(int length) const
    {
        const long long scaled = static_cast<long long>(length) * Standard + Standard / 2 - 1;
        return static_cast<int>(scaled >= 0 ? scaled / dpi_ : -((-scaled + dpi_ - 1) / dpi_));
    }

    int dpi_;
};

} // namespace kisera

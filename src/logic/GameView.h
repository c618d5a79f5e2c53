// The window operations the shooting-star game acts through; the form (Form) implements them.
#pragma once

#include <cstdint>
#include <string>

namespace kisera {

// The three wishes, in the order of their creation.
enum class Wish { Label1 = 0, Label2 = 1, Label3 = 2 };
inline constexpr int WishCount = 3;
inline constexpr Wish AllWishes[WishCount] = {Wish::Label1, Wish::Label2, Wish::Label3};

// A colour as a 32-bit value: red in the low byte, then green, then blue.
using Colour = std::uint32_t;
inline constexpr Colour clBlack = 0x00000000;
inline constexpr Colour clYellow = 0x0000FFFF;
inline constexpr Colour clWhite = 0x00FFFFFF;

// A wish is made when a click has turned it white.
inline constexpr bool isMade(Colour wishColour)
{
    return wishColour == clWhite;
}

// Every call runs on the window's thread and has done its work when it returns.
// Calls that can fail throw kisera::Failure; what each has changed by then is said with it.
class GameView {
public:
    virtual ~GameView() = default;

    // Takes the bitmap at a backslash path relative to the current directory
    // (".\dat\1.bmp"). The previous picture is replaced only when the whole file
    // was read; the new one is seen at the next ordinary repaint. Throws Failure.
    virtual void loadPicture(const std::string& path) = 0;
    // Paints the picture now rather than at the next idle moment.
    virtual void repaintPicture() = 0;

    virtual void setWishVisible(Wish wish, bool visible) = 0;
    // Moves the wish's top-left corner to these client coordinates.
    virtual void setWishPlace(Wish wish, int left, int top) = 0;
    virtual Colour wishColour(Wish wish) const = 0;
    virtual void setWishColour(Wish wish, Colour colour) = 0;

    // The window's caption, UTF-8.
    virtual void setCaption(const std::string& text) = 0;

    // A value that differs from the current one restarts the period; the same
    // value changes nothing. Throws Failure when the system refuses the timer,
    // which is then stopped.
    virtual void setTimerInterval(int milliseconds) = 0;
    virtual void setTimerEnabled(bool enabled) = 0;

    virtual void hideTitlePanel() = 0;
};

} // namespace kisera

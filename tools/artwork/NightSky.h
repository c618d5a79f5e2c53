// The default pictures: a night sky over dark hills, a shooting star's seven frames, and dawn.
#pragma once

#include "Canvas.h"

#include <vector>

namespace artwork {

class NightSky {
public:
    static constexpr int Width = 183;
    static constexpr int Height = 145;

    NightSky();

    // Frame 0 is the empty sky; frames 1 to 7 show the shooting star crossing it.
    Canvas frame(int number) const;
    // The closing picture: the same place as the night turns to dawn.
    Canvas dawn() const;

private:
    struct Star {
        double x, y, brightness;
        Rgb tint;
    };

    double groundAt(double x) const;
    void paintStars(Canvas& canvas, double visibility) const;
    void paintLand(Canvas& canvas, Rgb land, bool windowLit) const;
    void paintShootingStar(Canvas& canvas, int number) const;

    std::vector<Star> stars_;
};

} // namespace artwork

// The default pictures.
#include "NightSky.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace artwork {

namespace {

// A fixed sequence, so that the pictures come out the same on every run.
class Random {
public:
    // A 32-bit xorshift generator, scaled to lie strictly between 0 and 1. Every call advances the
    // one state, so adding, removing or reordering calls changes all the stars that follow.
    double next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 4294967296.0;
    }

private:
    // Must not be zero: the shifts and XORs would then return zero for ever.
    std::uint32_t state_ = 0x4B1E5A7u;
};

Rgb skyAt(double y, Rgb top, Rgb middle, Rgb horizon)
{
    // The upper 65 per cent of the height covers the first pair of colours and the rest the
    // second, each rescaled to run from 0 to 1. The change comes at y = 94.25.
    const double t = y / NightSky::Height;
    return t < 0.65 ? mix(top, middle, t / 0.65) : mix(middle, horizon, (t - 0.65) / 0.35);
}

constexpr double Cabin = 141.0; // where the little house stands on the hill

} // namespace

NightSky::NightSky()
{
    Random random;
    // Ordinary stars, mostly faint, a few bright.
    for (int i = 0; i < 230; ++i) {
        const double warmth = random.next();
        const Rgb tint = warmth < 0.3   ? Rgb{0.75, 0.85, 1.0}
                         : warmth > 0.85 ? Rgb{1.0, 0.88, 0.7}
                                         : Rgb{0.95, 0.95, 1.0};
        const double x = random.next() * Width;
        const double y = random.next() * Height;
        // The fifth power keeps most stars faint: a draw of 0.5 gives 0.148, and only draws above
        // about 0.92 pass the 0.7 that earns a sparkle in paintStars().
        stars_.push_back({x, y, 0.12 + 0.9 * std::pow(random.next(), 5), tint});
    }
    // A faint band of the Milky Way, diagonal across the sky.
    for (int i = 0; i < 420; ++i) {
        const double along = random.next();
        // Three draws added together gather around the middle, so the band is dense at its centre
        // and thins out towards 24 on either side. The centre line falls from y = 18 at the left
        // edge to 98 at the right.
        const double across = (random.next() + random.next() + random.next() - 1.5) * 16;
        const double x = along * Width + across * 0.45;
        const double y = 18 + along * 80 + across;
        stars_.push_back({x, y, 0.05 + 0.18 * random.next(), {0.8, 0.85, 1.0}});
    }
}

double NightSky::groundAt(double x) const
{
    // The y at which land begins in this column; smaller is higher. The three waves add up to at
    // most 10.7, so it stays between 110.3 and 131.7, well inside the picture.
    return 121 + 6 * std::sin(x * 0.034 + 1.1) + 3.5 * std::sin(x * 0.087 + 2.3) + 1.2 * std::sin(x * 0.23 + 0.4);
}

void NightSky::paintStars(Canvas& canvas, double visibility) const
{
    for (const Star& star : stars_) {
        // At dawn the faint ones go first, and those low in the sky before those high up.
        const double fade = visibility >= 1 ? 1 : visibility * std::max(0.0, 1 - star.y / 90) * star.brightness * 2;
        // With visibility 0.6, a star of brightness 0.5 at y = 45 has fade 0.3 and light 0.15.
        // From y = 90 down the fade is zero and the star is skipped. At full visibility light
        // equals brightness, at least 0.05, so every star is drawn.
        const double light = star.brightness * std::min(1.0, fade);
        if (light < 0.02)
            continue;
        canvas.glow(star.x, star.y, star.brightness > 0.6 ? 0.75 : 0.5, star.tint, light * 1.6);
        if (star.brightness > 0.7) { // a small sparkle on the brightest
            for (int d = 1; d <= 2; ++d) {
                const double spike = light * 0.35 / d;
                const int cx = static_cast<int>(star.x), cy = static_cast<int>(star.y);
                canvas.add(cx + d, cy, star.tint, spike);
                canvas.add(cx - d, cy, star.tint, spike);
                canvas.add(cx, cy + d, star.tint, spike);
                canvas.add(cx, cy - d, star.tint, spike);
            }
        }
    }
}

void NightSky::paintLand(Canvas& canvas, Rgb land, bool windowLit) const
{
    for (int x = 0; x < Width; ++x) {
        // The skyline of this column starts as the hill and is raised by whatever stands higher.
        // Since y grows downwards, the higher outline is the smaller value, hence std::min
        // throughout.
        double ground = groundAt(x + 0.5);
        // Pines: narrow triangles standing on the hills.
        for (double pine : {18.0, 24.0, 29.0, 96.0, 103.0, 168.0}) {
            // Varies the height from tree to tree without a random draw: the pine at 18 gets 9 +
            // 5.4 = 14.4. The width is measured from the trunk to one side.
            const double height = 9 + std::fmod(pine * 7.3, 6.0);
            const double width = height * 0.32;
            const double dx = std::abs(x + 0.5 - pine);
            if (dx < width)
                ground = std::min(ground, groundAt(pine) - height * (1 - dx / width));
        }
        // The house: a box with a pointed roof.
        const double dx = std::abs(x + 0.5 - Cabin);
        // Walls six high, with a roof adding 3.7 at the middle columns and 0.9 at the outer ones.
        // Both are measured from the ground at the cabin's centre, so the house stays level on the
        // slope.
        if (dx < 6)
            ground = std::min(ground, groundAt(Cabin) - 6 - (dx < 7 ? 4 * (1 - dx / 7) : 0));
        for (int y = 0; y < Height; ++y) {
            // The share of this pixel row lying below the skyline: for ground at 120.3, row 119
            // gets 0, row 120 gets 0.7 and row 121 gets 1.
            const double cover = std::clamp(y + 1 - ground, 0.0, 1.0); // soft edge
            canvas.blend(x, y, land, cover);
        }
    }
    // Has to follow the land, which would otherwise paint over the window.
    if (windowLit) {
        const int wx = static_cast<int>(Cabin) - 2, wy = static_cast<int>(groundAt(Cabin)) - 5;
        for (int y = wy; y < wy + 2; ++y)
            for (int x = wx; x < wx + 2; ++x)
                canvas.at(x, y) = {1.0, 0.78, 0.38};
        canvas.glow(wx + 1, wy + 1, 2.5, {1.0, 0.7, 0.3}, 0.12);
    }
}

void NightSky::paintShootingStar(Canvas& canvas, int number) const
{
    // The head runs from the upper right towards the lower left; the trail grows, then fades.
    static constexpr double TrailLength[8] = {0, 7, 17, 29, 38, 40, 30, 16};
    static constexpr double Brightness[8] = {0, 0.6, 0.9, 1.0, 1.0, 0.9, 0.65, 0.35};
    const double sx = 152, sy = 14, ex = 54, ey = 72;
    // Frames 1 to 7 become 0 to 1; frame 4 puts the head at (103, 43). The number also indexes
    // both tables, so it must not exceed 7.
    const double t = (number - 1) / 6.0;
    const double hx = sx + (ex - sx) * t, hy = sy + (ey - sy) * t;
    const double length = std::hypot(ex - sx, ey - sy);
    const double ux = (sx - ex) / length, uy = (sy - ey) / length; // towards the tail
    const Rgb trail{0.85, 0.9, 1.0};
    // Four steps to a pixel overlap along the trail, which is why each adds only a small share of
    // light. The light falls to zero at the trail's end.
    for (double s = 0; s < TrailLength[number]; s += 0.25) {
        const double light = Brightness[number] * std::pow(1 - s / TrailLength[number], 1.6) * 0.22;
        const double px = hx + ux * s, py = hy + uy * s;
        // Spread each step over the four nearest pixels, for a smooth line.
        const int x0 = static_cast<int>(std::floor(px - 0.5)), y0 = static_cast<int>(std::floor(py - 0.5));
        // Pixel centres lie at halves, hence the 0.5. For px = 103.25, column 102 gets a quarter
        // and column 103 three quarters; the four weights add up to 1.
        const double fx = px - 0.5 - x0, fy = py - 0.5 - y0;
        canvas.add(x0, y0, trail, light * (1 - fx) * (1 - fy));
        canvas.add(x0 + 1, y0, trail, light * fx * (1 - fy));
        canvas.add(x0, y0 + 1, trail, light * (1 - fx) * fy);
        canvas.add(x0 + 1, y0 + 1, trail, light * fx * fy);
    }
    canvas.glow(hx, hy, 0.8, {1.0, 1.0, 1.0}, Brightness[number] * 1.8);
    canvas.glow(hx, hy, 3.0, {0.6, 0.75, 1.0}, Brightness[number] * 0.18);
}

Canvas NightSky::frame(int number) const
{
    Canvas canvas(Width, Height);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            canvas.at(x, y) = skyAt(y + 0.5, {0.008, 0.012, 0.05}, {0.025, 0.045, 0.15}, {0.09, 0.11, 0.27});
    // Painted from back to front, so that the hills, trees and house cover the stars and the trail
    // behind them. The stars are the same in each frame, so the sky holds still while the shooting
    // star moves.
    paintStars(canvas, 1.0);
    if (number >= 1 && number <= 7)
        paintShootingStar(canvas, number);
    paintLand(canvas, {0.01, 0.012, 0.03}, true);
    return canvas;
}

Canvas NightSky::dawn() const
{
    Canvas canvas(Width, Height);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            canvas.at(x, y) = skyAt(y + 0.5, {0.09, 0.1, 0.3}, {0.55, 0.36, 0.52}, {1.0, 0.66, 0.36});
    paintStars(canvas, 0.6);
    // The glow's centre lies two pixels below the skyline, and the land painted afterwards hides
    // its lower part, so the light seems to rise from behind the hill.
    canvas.glow(92, groundAt(92) + 2, 16, {1.0, 0.75, 0.4}, 0.55);
    canvas.glow(92, groundAt(92) + 2, 4, {1.0, 0.92, 0.7}, 0.9);
    paintLand(canvas, {0.09, 0.05, 0.11}, false);
    return canvas;
}

} // namespace artwork

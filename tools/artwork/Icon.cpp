// The program's icon.
#include "Icon.h"

#include <cmath>
#include <vector>

namespace artwork {

namespace {

// Draws a white line figure by stamping small square dots so close together that they join into
// lines. The public entry points only choose a canvas size, scale and offset for draw(), which
// works in 34 × 31 grid coordinates and converts them to pixels in one place, its dot lambda. The
// body's two sides are lists of Points that catmullRom() turns into smooth curves.
struct Point {
    double x, y;
};

// The figure on the 34 × 31 grid: a rounded head, two dot eyes, a short mouth, and a
// body that narrows into a tail curling to the lower left.
const std::vector<Point> LeftSide = {{14.2, 12.5}, {13.2, 17}, {11, 21}, {7.5, 24.5}, {4.5, 25.5},
                                     {3, 24.2},    {3.6, 22.6}, {5.2, 22.3}};
const std::vector<Point> RightSide = {{25.8, 12.5}, {25.6, 18}, {23, 23}, {18, 26.6}, {12, 28.4},
                                      {6.5, 28.6},  {3, 27.6},  {1.4, 25}};

// Gives p[i] at t = 0 and p[i + 1] at t = 1, so i + 1 must be a valid index. At either end of the
// list the end point doubles as its own neighbour. Halfway along the first left segment the result
// is (13.84, 14.5).
Point catmullRom(const std::vector<Point>& p, std::size_t i, double t)
{
    const Point& p0 = p[i == 0 ? 0 : i - 1];
    const Point& p1 = p[i];
    const Point& p2 = p[i + 1];
    const Point& p3 = p[i + 2 < p.size() ? i + 2 : p.size() - 1];
    const double t2 = t * t, t3 = t2 * t;
    auto f = [&](double a, double b, double c, double d) {
        return 0.5 * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
    };
    return {f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y)};
}

} // namespace

Canvas Icon::draw(int width, int height, double scale, double offsetX, double offsetY)
{
    Canvas canvas(width, height);
    // Whole pixels, at least one: a 16-pixel icon has scale 0.47 and thickness 1, a 256-pixel one
    // 7.53 and 8.
    const double thickness = std::max(1.0, std::round(scale));
    auto dot = [&](Point p) {
        const double x = p.x * scale + offsetX, y = p.y * scale + offsetY;
        const int x0 = static_cast<int>(std::floor(x - (thickness - 1) / 2));
        const int y0 = static_cast<int>(std::floor(y - (thickness - 1) / 2));
        for (int dy = 0; dy < thickness; ++dy)
            for (int dx = 0; dx < thickness; ++dx)
                if (canvas.contains(x0 + dx, y0 + dy))
                    canvas.at(x0 + dx, y0 + dy) = {1, 1, 1};
    };
    // A twentieth of a pixel in grid units, so enlarging the figure opens no gaps.
    const double step = 0.05 / scale;
    // Head, leaving its bottom open where the body joins it.
    for (double a = 0; a < 2 * M_PI; a += step / 6.5) {
        // y grows downwards, so 90 degrees is the chin.
        const double degrees = a * 180 / M_PI;
        if (degrees > 55 && degrees < 125)
            continue;
        dot({20 + 6.5 * std::cos(a), 9.5 + 6.5 * std::sin(a)});
    }
    dot({17.5, 8.5});
    dot({22.5, 8.5});
    for (double x = 19; x <= 21; x += step)
        dot({x, 12});
    for (const auto* side : {&LeftSide, &RightSide})
        for (std::size_t i = 0; i + 1 < side->size(); ++i)
            for (double t = 0; t < 1; t += step / 3)
                dot(catmullRom(*side, i, t));
    return canvas;
}

Canvas Icon::original()
{
    return draw(Width, Height, 1.0, 0.0, 0.0);
}

Canvas Icon::square(int size)
{
    const double scale = static_cast<double>(size) / Width;
    // The figure fills the width, so only the spare height is shared out: 11.3 pixels above it at
    // size 256.
    return draw(size, size, scale, 0.0, (size - Height * scale) / 2);
}

} // namespace artwork

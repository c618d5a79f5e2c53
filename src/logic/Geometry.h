// Points, sizes and places in the form's client area, in its own pixels (96 dpi: 183 × 161).
#pragma once

namespace kisera {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

// A place: its top-left corner and its size. Its pixels are left to left + width - 1 and top to
// top + height - 1.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    constexpr Rect() = default;
    constexpr Rect(int l, int t, int w, int h) : left(l), top(t), width(w), height(h) {}
    constexpr Rect(Point at, Size size) : left(at.x), top(at.y), width(size.width), height(size.height) {}

    constexpr int right() const { return left + width; }   // one past the last column
    constexpr int bottom() const { return top + height; }  // one past the last row
    constexpr bool contains(Point p) const { return p.x >= left && p.x < right() && p.y >= top && p.y < bottom(); }
    bool operator==(const Rect&) const = default;
};

} // namespace kisera

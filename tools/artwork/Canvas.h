// A floating-point RGB picture to paint on, written out as a 24-bit Windows bitmap or a PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace artwork {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

Rgb mix(Rgb a, Rgb b, double t);
Rgb operator*(Rgb c, double k);
Rgb operator+(Rgb a, Rgb b);

class Canvas {
public:
    Canvas(int width, int height, Rgb fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    Rgb& at(int x, int y) { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
    Rgb at(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Adds light: colour × weight, clipped to the canvas.
    void add(int x, int y, Rgb colour, double weight);
    // Blends towards a colour by `alpha` (0 keeps, 1 replaces).
    void blend(int x, int y, Rgb colour, double alpha);
    // A soft round glow of the given radius (Gaussian), centred at sub-pixel (cx, cy).
    void glow(double cx, double cy, double radius, Rgb colour, double strength);

    // Bottom-up rows, BGR, rows padded to four bytes: the classic BITMAPINFOHEADER file.
    std::string bitmap() const;
    // An 8-bit RGB PNG.
    std::string png() const;

private:
    int width_;
    int height_;
    std::vector<Rgb> pixels_;
};

} // namespace artwork

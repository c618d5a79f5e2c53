// A floating-point RGB picture, written out as a bitmap or a PNG.
#include "Canvas.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace artwork {

// Paints in unbounded floating-point colour and turns it into bytes only on output. The drawing
// methods change pixels through the colour operators here and skip points outside the canvas. Both
// writers only read the pixels and pass every channel through the same rounding, so a bitmap and a
// PNG of one canvas show the same colours.
Rgb mix(Rgb a, Rgb b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb operator*(Rgb c, double k)
{
    return {c.r * k, c.g * k, c.b * k};
}

Rgb operator+(Rgb a, Rgb b)
{
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}

Canvas::Canvas(int width, int height, Rgb fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height), fill)
{
}

// Nothing is clamped here, so overlapping lights may sum past 1; byte() compresses the excess on
// output.
void Canvas::add(int x, int y, Rgb colour, double weight)
{
    if (contains(x, y))
        at(x, y) = at(x, y) + colour * weight;
}

// Alpha is clamped so that the result stays between the old colour and the new one.
void Canvas::blend(int x, int y, Rgb colour, double alpha)
{
    if (contains(x, y))
        at(x, y) = mix(at(x, y), colour, std::clamp(alpha, 0.0, 1.0));
}

// A Gaussian with radius as its standard deviation, measured from pixel centres (hence the 0.5).
// It is cut off at three radii, where the weight is down to about 0.011; radius 2 visits 13 by 13
// pixels.
void Canvas::glow(double cx, double cy, double radius, Rgb colour, double strength)
{
    const int reach = static_cast<int>(std::ceil(radius * 3));
    for (int y = static_cast<int>(cy) - reach; y <= static_cast<int>(cy) + reach; ++y) {
        for (int x = static_cast<int>(cx) - reach; x <= static_cast<int>(cx) + reach; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            add(x, y, colour, strength * std::exp(-(dx * dx + dy * dy) / (2 * radius * radius)));
        }
    }
}

namespace {

// Up to 0.8 the value is unchanged; above it tanh approaches 1 with no jump in value or slope. So
// 0.8 gives 204 and 1.0 gives 243.
std::uint8_t byte(double v)
{
    // A gentle shoulder instead of a hard clip, so bright glows do not band.
    const double shaped = v <= 0.8 ? v : 0.8 + 0.2 * std::tanh((v - 0.8) / 0.2);
    return static_cast<std::uint8_t>(std::lround(std::clamp(shaped, 0.0, 1.0) * 255.0));
}

void put32le(std::string& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void put32be(std::string& out, std::uint32_t v)
{
    for (int i = 3; i >= 0; --i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The length counts the data alone, while the checksum covers type and data. The type must have
// four characters.
void chunk(std::string& out, const char* type, const std::string& data)
{
    put32be(out, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    put32be(out, static_cast<std::uint32_t>(
                     crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}

} // namespace

std::string Canvas::bitmap() const
{
    // Bitmap rows are padded to a multiple of four bytes: 183 pixels take 549 bytes, stored as
    // 552.
    const std::size_t rowBytes = (static_cast<std::size_t>(width_) * 3 + 3) / 4 * 4;
    const std::size_t imageSize = rowBytes * static_cast<std::size_t>(height_);
    std::string out = "BM";
    put32le(out, static_cast<std::uint32_t>(14 + 40 + imageSize));
    put32le(out, 0);
    put32le(out, 14 + 40);
    put32le(out, 40);
    put32le(out, static_cast<std::uint32_t>(width_));
    put32le(out, static_cast<std::uint32_t>(height_));
    // The explicit length keeps the zero bytes, at which a plain literal would end.
    out += std::string("\x01\x00\x18\x00", 4); // one plane, 24 bits
    put32le(out, 0);                             // no compression
    put32le(out, static_cast<std::uint32_t>(imageSize));
    put32le(out, 2835);
    put32le(out, 2835);
    put32le(out, 0);
    put32le(out, 0);
    // A positive height in the header means the bottom row comes first; each pixel is stored blue,
    // green, red.
    for (int y = height_ - 1; y >= 0; --y) {
        std::string row(rowBytes, '\0');
        for (int x = 0; x < width_; ++x) {
            const Rgb c = at(x, y);
            row[static_cast<std::size_t>(3 * x)] = static_cast<char>(byte(c.b));
            row[static_cast<std::size_t>(3 * x + 1)] = static_cast<char>(byte(c.g));
            row[static_cast<std::size_t>(3 * x + 2)] = static_cast<char>(byte(c.r));
        }
        out += row;
    }
    return out;
}

std::string Canvas::png() const
{
    std::string raw;
    for (int y = 0; y < height_; ++y) {
        raw.push_back('\0'); // no filter
        for (int x = 0; x < width_; ++x) {
            const Rgb c = at(x, y);
            raw.push_back(static_cast<char>(byte(c.r)));
            raw.push_back(static_cast<char>(byte(c.g)));
            raw.push_back(static_cast<char>(byte(c.b)));
        }
    }
    // Room for the worst case; compress2 then sets size to the bytes really written, and the
    // resize drops the rest.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
                  static_cast<uLong>(raw.size()), 9) != Z_OK)
        throw std::runtime_error("zlib compress2 failed");
    packed.resize(size);

    std::string header;
    put32be(header, static_cast<std::uint32_t>(width_));
    put32be(header, static_cast<std::uint32_t>(height_));
    header += std::string("\x08\x02\x00\x00\x00", 5); // 8-bit RGB, no interlace
    std::string out = "\x89PNG\r\n\x1a\n";
    // The format requires IHDR first and IEND last.
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", "");
    return out;
}

} // namespace artwork

// Small Windows bitmap files of many kinds, made byte by byte for tests and benchmarks.
#pragma once

#include <cstdint>
#include <string>

namespace kisera::test {

struct BitmapKind {
    int width = 4;
    int height = 3;
    int bitCount = 24;             // 1, 4, 8, 24 or 32
    std::uint32_t headerSize = 40; // 12 (OS/2 core), 40 or 124
    std::uint32_t compression = 0; // 0 plain, 1 RLE8, 3 bit fields (32 bits with a 40-byte header)
    bool topDown = false;
    int planes = 1;
    std::uint32_t colour = 0x3366CC; // the one colour of every pixel, as 0xRRGGBB
    std::uint32_t coloursUsed = 0;   // a palette this short (biClrUsed; 0: the full one), 40-byte headers up
};

class BitmapMaker {
public:
    // A complete file: every pixel has kind.colour (palette kinds keep it at index 1).
    static std::string make(const BitmapKind& kind);
    // The offset at which the pixel data begins.
    static std::size_t pixelOffset(const BitmapKind& kind);
};

} // namespace kisera::test

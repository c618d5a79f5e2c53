// Small Windows bitmap files of many kinds.
#include "BitmapMaker.h"

#include <cstdlib>
#include <vector>

namespace kisera::test {

namespace {

void put16(std::string& out, std::uint32_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void put32(std::string& out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// Both pixelOffset and make count the colour table here, so the offset in the file header matches
// the entries written. Above 8 bits there is no table, even if coloursUsed is set; 4 bits without
// coloursUsed gives 16 entries.
std::size_t paletteEntries(const BitmapKind& kind)
{
    if (kind.bitCount > 8)
        return 0;
    return kind.coloursUsed != 0 ? kind.coloursUsed : std::size_t{1} << kind.bitCount;
}

// Only a 40-byte header is followed by separate masks; the 124-byte one holds them within itself,
// so counting them again would shift the pixel offset by 12.
bool hasMasks(const BitmapKind& kind)
{
    return kind.headerSize == 40 && kind.compression == 3;
}

// Every row comes out the same, so the data serves bottom-up and top-down files alike.
std::string pixelRows(const BitmapKind& kind)
{
    std::string data;
    const std::uint8_t r = (kind.colour >> 16) & 0xFF, g = (kind.colour >> 8) & 0xFF, b = kind.colour & 0xFF;
    if (kind.compression == 1) { // RLE8: one run of index 1 per row, then end of line; end of bitmap
        for (int y = 0; y < kind.height; ++y) {
            // The run length is a single byte, so the width must lie between 1 and 255. A width of
            // 4 gives the row 4, 1, 0, 0.
            data.push_back(static_cast<char>(kind.width));
            data.push_back(1);
            data.push_back(0);
            data.push_back(0);
        }
        data.push_back(0);
        data.push_back(1);
        return data;
    }
    // Rows are padded to a multiple of four bytes: 183 pixels of 24 bits take 549 bytes, and (4392
    // + 31) / 32 * 4 makes that 552.
    const std::size_t rowBytes = ((static_cast<std::size_t>(kind.width) * kind.bitCount + 31) / 32) * 4;
    for (int y = 0; y < kind.height; ++y) {
        std::string row(rowBytes, '\0');
        for (int x = 0; x < kind.width; ++x) {
            switch (kind.bitCount) {
            case 1:
                // The leftmost pixel is the highest bit: x = 9 sets 0x40 in byte 1.
                row[static_cast<std::size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
                break;
            case 4:
                // An even x takes the high half of the byte, an odd x the low half.
                row[static_cast<std::size_t>(x / 2)] |= static_cast<char>(x % 2 ? 0x01 : 0x10);
                break;
            case 8:
                row[static_cast<std::size_t>(x)] = 1;
                break;
            case 24:
                row[static_cast<std::size_t>(3 * x)] = static_cast<char>(b);
                row[static_cast<std::size_t>(3 * x + 1)] = static_cast<char>(g);
                row[static_cast<std::size_t>(3 * x + 2)] = static_cast<char>(r);
                break;
            case 32:
                row[static_cast<std::size_t>(4 * x)] = static_cast<char>(b);
                row[static_cast<std::size_t>(4 * x + 1)] = static_cast<char>(g);
                row[static_cast<std::size_t>(4 * x + 2)] = static_cast<char>(r);
                row[static_cast<std::size_t>(4 * x + 3)] = static_cast<char>(0xFF);
                break;
            default:
                std::abort();
            }
        }
        data += row;
    }
    return data;
}

} // namespace

std::size_t BitmapMaker::pixelOffset(const BitmapKind& kind)
{
    const std::size_t entrySize = kind.headerSize == 12 ? 3 : 4;
    // The file header takes 14 bytes. A full 8-bit table then ends at 14 + 40 + 256 * 4 = 1078, or
    // with a core header at 14 + 12 + 256 * 3 = 794.
    return 14 + kind.headerSize + (hasMasks(kind) ? 12 : 0) + paletteEntries(kind) * entrySize;
}

std::string BitmapMaker::make(const BitmapKind& kind)
{
    // The pixels are made first because the headers before them state their size.
    const std::string pixels = pixelRows(kind);
    const std::size_t offset = pixelOffset(kind);

    std::string out = "BM";
    put32(out, static_cast<std::uint32_t>(offset + pixels.size()));
    put32(out, 0);
    put32(out, static_cast<std::uint32_t>(offset));

    put32(out, kind.headerSize);
    if (kind.headerSize == 12) {
        put16(out, static_cast<std::uint32_t>(kind.width));
        put16(out, static_cast<std::uint32_t>(kind.height));
        put16(out, static_cast<std::uint32_t>(kind.planes));
        put16(out, static_cast<std::uint32_t>(kind.bitCount));
    } else {
        put32(out, static_cast<std::uint32_t>(kind.width));
        // A negative height marks the rows as stored top-down; the core header above has no such
        // form and ignores topDown.
        put32(out, static_cast<std::uint32_t>(kind.topDown ? -kind.height : kind.height));
        put16(out, static_cast<std::uint32_t>(kind.planes));
        put16(out, static_cast<std::uint32_t>(kind.bitCount));
        put32(out, kind.compression);
        put32(out, static_cast<std::uint32_t>(pixels.size()));
        put32(out, 2835); // 72 dpi
        put32(out, 2835);
        put32(out, kind.coloursUsed);
        put32(out, 0); // biClrImportant: every colour
        if (kind.headerSize > 40) { // V5: masks, colour space and the rest, zero but for the masks
            put32(out, 0x00FF0000);
            put32(out, 0x0000FF00);
            put32(out, 0x000000FF);
            put32(out, 0xFF000000);
            put32(out, 0x73524742); // 'sRGB'
            // The 40 common bytes and the five values above make 60, so a 124-byte header gets 64
            // zeros here.
            out.append(kind.headerSize - 60, '\0');
        }
    }
    if (hasMasks(kind)) {
        put32(out, 0x00FF0000);
        put32(out, 0x0000FF00);
        put32(out, 0x000000FF);
    }
    const std::size_t entries = paletteEntries(kind);
    for (std::size_t i = 0; i < entries; ++i) {
        // Index 1 holds the colour; the others are black.
        const std::uint32_t c = i == 1 ? kind.colour : 0;
        // Table entries are stored blue, green, red: 0x3366CC becomes CC 66 33, with a fourth zero
        // byte except under a core header.
        out.push_back(static_cast<char>(c & 0xFF));
        out.push_back(static_cast<char>((c >> 8) & 0xFF));
        out.push_back(static_cast<char>((c >> 16) & 0xFF));
        if (kind.headerSize != 12)
            out.push_back(0);
    }
    return out + pixels;
}

} // namespace kisera::test

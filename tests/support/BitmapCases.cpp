// The bitmap files every picture reader is held to.
#include "BitmapCases.h"

#include "Texts.h"

namespace kisera::test {

namespace {

std::string withByte(std::string bytes, std::size_t at, char value)
{
    bytes.at(at) = value; // checked: a case that reaches past the file is a fault of the test
    return bytes;
}

} // namespace

std::vector<BitmapCase> BitmapCases::damaged()
{
    const std::string ReadError(text::ReadError);
    const std::string Invalid(text::InvalidBitmap);
    const std::string plain = BitmapMaker::make({});
    const BitmapKind paletted{.bitCount = 8};
    const std::string eightBit = BitmapMaker::make(paletted);
    const BitmapKind masked{.bitCount = 32, .compression = 3};
    const std::string maskedFile = BitmapMaker::make(masked);
    const BitmapKind core{.bitCount = 8, .headerSize = 12};
    const std::string coreFile = BitmapMaker::make(core);
    return {
        {"one byte", "B", ReadError},
        {"inside the file header", plain.substr(0, 13), ReadError},
        {"file header alone", plain.substr(0, 14), ReadError},
        {"inside the header size", plain.substr(0, 16), ReadError},
        {"inside the info header", plain.substr(0, 14 + 39), ReadError},
        {"inside the core header", coreFile.substr(0, 14 + 11), ReadError},
        {"inside the colour table", eightBit.substr(0, BitmapMaker::pixelOffset(paletted) - 1), ReadError},
        {"inside the core colour table", coreFile.substr(0, BitmapMaker::pixelOffset(core) - 2), ReadError},
        {"inside the colour masks", maskedFile.substr(0, 14 + 40 + 8), ReadError},
        // Compression 6 has a fourth mask, for alpha: 12 of its 16 mask bytes are not enough.
        {"inside the four colour masks", withByte(maskedFile, 30, 6).substr(0, 14 + 40 + 12), ReadError},
        // Three masks whole and not a pixel: the check passes it, and the decoder's blank rows follow.
        {"the three colour masks, then nothing", maskedFile.substr(0, 14 + 40 + 12), "(loaded)"},
        {"bad signature", withByte(plain, 0, 'X'), Invalid},
        {"bad signature, short", "XM" + std::string(20, '\0'), Invalid},
        {"two planes", withByte(plain, 26, 2), Invalid},
        {"no planes", withByte(plain, 26, 0), Invalid},
        {"header size too small", withByte(plain, 14, 8), Invalid},
        // The decoder takes short pixel data; the rows it lacks stay blank.
        {"pixels cut short", plain.substr(0, plain.size() - 20), "(loaded)"},
        {"unknown compression", withByte(plain, 30, 9), Invalid},
    };
}

std::vector<BitmapKind> BitmapCases::kinds()
{
    return {
        {.bitCount = 1},
        {.bitCount = 4},
        {.bitCount = 8},
        {.bitCount = 24},
        {.bitCount = 32},
        {.bitCount = 32, .compression = 3},
        {.bitCount = 8, .compression = 1},
        {.topDown = true},
        {.bitCount = 8, .headerSize = 12},
        {.bitCount = 24, .headerSize = 12},
        {.bitCount = 24, .headerSize = 124},
        {.width = 183, .height = 145},
        // A large picture: some 19 MiB on disk, above 16 MiB and well within the 256 MiB either
        // reader takes.
        {.width = 2600, .height = 2600},
        // Short palettes: only the colours used (biClrUsed) are stored.
        {.bitCount = 8, .coloursUsed = 2},
        {.bitCount = 4, .coloursUsed = 2},
    };
}

} // namespace kisera::test

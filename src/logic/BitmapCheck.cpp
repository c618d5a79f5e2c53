// Our own check of a Windows bitmap file's headers.
#include "BitmapCheck.h"

#include "Failure.h"
#include "Texts.h"

#include <cstdint>

namespace kisera {

namespace {

constexpr std::uint32_t CoreHeaderSize = 12;   // OS/2 1.x: 16-bit sizes, 3-byte palette entries
constexpr std::uint32_t InfoHeaderSize = 40;   // the masks follow this one, when there are masks
constexpr std::uint32_t BitFields = 3;
constexpr std::uint32_t AlphaBitFields = 6;

std::uint32_t le16(std::string_view b, std::size_t at)
{
    // The casts keep a byte of 0x80 or more from sign-extending into the upper bits; the caller
    // must already have checked that both bytes exist.
    return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8;
}

std::uint32_t le32(std::string_view b, std::size_t at)
{
    return le16(b, at) | le16(b, at + 2) << 16;
}

// `end` is one past the last byte required, in 64 bits so that sums of 32-bit header values cannot
// wrap round and pass.
void need(std::string_view bytes, std::uint64_t end)
{
    if (bytes.size() < end)
        throw Failure(std::string(text::ReadError));
}

} // namespace

void BitmapCheck::check(std::string_view bytes)
{
    need(bytes, FileHeaderSize);
    if (bytes[0] != 'B' || bytes[1] != 'M')
        throw Failure(std::string(text::InvalidBitmap));

    const std::size_t info = FileHeaderSize;
    need(bytes, info + 4);
    const std::uint32_t headerSize = le32(bytes, info);
    // This one check covers the field reads below, since each is made only when headerSize reaches
    // past it.
    need(bytes, std::uint64_t{info} + headerSize);

    std::uint32_t planes = 0;
    std::uint32_t bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t coloursUsed = 0;
    std::uint32_t entrySize = 4;
    if (headerSize == CoreHeaderSize) {
        planes = le16(bytes, info + 8);
        bitCount = le16(bytes, info + 10);
        entrySize = 3;
    } else if (headerSize >= 16) {
        planes = le16(bytes, info + 12);
        bitCount = le16(bytes, info + 14);
        if (headerSize >= 20)
            compression = le32(bytes, info + 16);
        if (headerSize >= 36)
            coloursUsed = le32(bytes, info + 32);
    } else {
        throw Failure(std::string(text::InvalidBitmap));
    }
    if (planes != 1)
        throw Failure(std::string(text::InvalidBitmap));

    std::uint64_t end = std::uint64_t{info} + headerSize;
    // Three masks of 4 bytes, or four with alpha; a longer header holds them within its own size,
    // already counted in `end`.
    if (headerSize == InfoHeaderSize && compression == BitFields)
        end += 12;
    else if (headerSize == InfoHeaderSize && compression == AlphaBitFields)
        end += 16;
    std::uint64_t entries = coloursUsed;
    // A count of 0 means a full palette at 8 bits or fewer: 8 bits give 256 entries, so after a
    // 40-byte header the file must reach 14 + 40 + 1024 = 1078 bytes.
    if (entries == 0 && bitCount <= 8)
        entries = std::uint64_t{1} << bitCount;
    end += entries * entrySize;
    need(bytes, end);
}

} // namespace kisera

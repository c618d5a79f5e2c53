// The picture.
#include "controls/PictureImage.h"

#include "Failure.h"
#include "FileText.h"
#include "BitmapCheck.h"
#include "Texts.h"
#include "WholeFile.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace kisera {

namespace {

constexpr std::uint32_t CoreHeaderSize = 12;
// Larger pictures than this are refused rather than handed to the system (it would allocate for
// them): 16384 × 16384 at 32 bits is already 1 GiB.
constexpr std::uint64_t PixelLimit = 16384ull * 16384ull;

std::uint32_t le(std::string_view b, std::size_t at, int bytes)
{
    std::uint32_t value = 0;
    for (int i = bytes; i-- > 0;)
        value = value << 8 | static_cast<std::uint8_t>(b[at + static_cast<std::size_t>(i)]);
    return value;
}

HBITMAP newSurface(HDC dc, int width, int height, void** pixels)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, pixels, nullptr, 0);
}

} // namespace

PictureImage::PictureImage(int width, int height) : width_(width), height_(height), dc_(::CreateCompatibleDC(nullptr))
{
    bitmap_ = newSurface(dc_, width_, height_, &pixels_);
    old_ = ::SelectObject(dc_, bitmap_);
}

PictureImage::~PictureImage()
{
    ::SelectObject(dc_, old_);
    ::DeleteObject(bitmap_);
    ::DeleteDC(dc_);
}

void PictureImage::load(const std::string& path)
{
    decode(WholeFile::read(FileText::nativePath(path), SizeLimit));
}

void PictureImage::decode(std::string_view bytes)
{
    void* pixels = nullptr;
    // The new surface is deleted on every failure; the picture keeps its old one.
    const auto deleteSurface = [](HBITMAP surface) { ::DeleteObject(surface); };
    std::unique_ptr<std::remove_pointer_t<HBITMAP>, decltype(deleteSurface)> next(
        newSurface(dc_, width_, height_, &pixels), deleteSurface);
    if (!next)
        throw Failure(std::string(text::OutOfMemory));
    if (!bytes.empty()) {
        BitmapCheck::check(bytes);
        // The check has read the headers whole: the info header follows the 14-byte file header.
        const std::size_t info = BitmapCheck::FileHeaderSize;
        const std::uint32_t headerSize = le(bytes, info, 4);
        const bool core = headerSize == CoreHeaderSize;
        // Signed in the info header (a negative height is a top-down picture), unsigned in the core one.
        const auto field = [&](std::size_t coreAt, std::size_t infoAt) -> std::int64_t {
            return core ? std::int64_t{le(bytes, info + coreAt, 2)}
                        : std::int64_t{static_cast<std::int32_t>(le(bytes, info + infoAt, 4))};
        };
        const std::int64_t width = field(4, 4);
        const std::int64_t height = field(6, 8);
        const std::uint32_t bitCount = le(bytes, info + (core ? 10 : 14), 2);
        const std::uint32_t compression = !core && headerSize >= 20 ? le(bytes, info + 16, 4) : BI_RGB;
        const std::uint32_t imageSize = !core && headerSize >= 24 ? le(bytes, info + 20, 4) : 0;
        const std::uint64_t rows = static_cast<std::uint64_t>(height < 0 ? -height : height);
        if (width <= 0 || rows == 0 || static_cast<std::uint64_t>(width) * rows > PixelLimit)
            throw Failure(std::string(text::InvalidBitmap));
        // The system reads as many pixel bytes as the header announces: a file cut short inside
        // its pixels is given zeros for the rest (drawn black) rather than let it read past the end.
        const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bitCount + 31) / 32 * 4;
        const std::uint64_t offset = le(bytes, 10, 4);
        const std::uint64_t pixelBytes = std::max<std::uint64_t>(
            compression == BI_RGB || compression == BI_BITFIELDS ? stride * rows : 0, imageSize);
        std::vector<char> file(bytes.begin(), bytes.end());
        if (offset > file.size() || offset + pixelBytes > SizeLimit * 2ull)
            throw Failure(std::string(text::InvalidBitmap));
        file.resize(std::max<std::uint64_t>(file.size(), offset + pixelBytes), '\0');
        const HDC target = ::CreateCompatibleDC(dc_);
        const HGDIOBJ old = ::SelectObject(target, next.get());
        ::SetStretchBltMode(target, COLORONCOLOR);
        const int drawn = ::StretchDIBits(target, 0, 0, width_, height_, 0, 0, static_cast<int>(width),
                                          static_cast<int>(rows), file.data() + offset,
                                          reinterpret_cast<const BITMAPINFO*>(file.data() + info), DIB_RGB_COLORS,
                                          SRCCOPY);
        ::SelectObject(target, old);
        ::DeleteDC(target);
        if (drawn == 0 || drawn == static_cast<int>(GDI_ERROR))
            throw Failure(std::string(text::InvalidBitmap));
    }
    ::SelectObject(dc_, next.get());
    ::DeleteObject(bitmap_);
    bitmap_ = next.release();
    pixels_ = pixels;
}

void PictureImage::paint(HDC dc, const RECT& place) const
{
    const int width = place.right - place.left;
    const int height = place.bottom - place.top;
    if (width == width_ && height == height_) {
        ::BitBlt(dc, place.left, place.top, width, height, dc_, 0, 0, SRCCOPY);
        return;
    }
    const int mode = ::SetStretchBltMode(dc, COLORONCOLOR);
    ::StretchBlt(dc, place.left, place.top, width, height, dc_, 0, 0, width_, height_, SRCCOPY);
    ::SetStretchBltMode(dc, mode);
}

} // namespace kisera

// The picture: a Windows bitmap file, checked, decoded by the system and stretched to the picture's size.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace kisera {

class PictureImage {
public:
    static constexpr std::size_t SizeLimit = 256 * 1024 * 1024; // a picture file larger is refused

    PictureImage(int width, int height);
    ~PictureImage();
    PictureImage(const PictureImage&) = delete;
    PictureImage& operator=(const PictureImage&) = delete;

    // Takes the bitmap file at a backslash path relative to the current folder. The previous
    // picture is replaced only when the whole file was read and decoded. An empty file is an empty
    // picture (black). Throws Failure: the file texts of WholeFile, the texts of BitmapCheck, and
    // "ビットマップイメージが不正です" when the system cannot draw the bitmap.
    void load(const std::string& path);
    // The decode alone, for bytes already read.
    void decode(std::string_view bytes);
    // Copies the picture to `dc` into `place`, enlarged by whole pixels (the nearest pixel, never
    // smoothed) where `place` is larger than the picture.
    void paint(HDC dc, const RECT& place) const;
    // The picture's pixels, 32-bit top-down rows (for the tests).
    const void* pixels() const { return pixels_; }

private:
    int width_;
    int height_;
    HDC dc_;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    void* pixels_ = nullptr;
};

} // namespace kisera

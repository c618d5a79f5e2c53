// Reading a picture file named the program's way (".\dat\1.bmp") into an image.
#pragma once

#include <QByteArray>
#include <QImage>

#include <string>

namespace kisera {

class PictureFile {
public:
    // Qt's own limit on an image's memory (QImageReader::allocationLimit, 256 MiB): a bitmap
    // file larger than that could not be decoded anyway, so it is refused before it is read.
    static constexpr std::size_t SizeLimit = 256 * 1024 * 1024;

    // Reads the whole file, checks it with BitmapCheck and decodes it. A zero-length
    // file gives a null image (an empty picture). Throws Failure with the user's
    // text: "ファイル "<full path>" は開けません。<reason>" when the file cannot be
    // opened or is not a regular file, the same text with "File too large" past
    // SizeLimit, the check's texts, and "ビットマップイメージが不正です" when the
    // decoder refuses the image. The window reads in two halves (below), to compare the bytes of a
    // frame shown again; this whole is for the tests and tools that look at a picture file alone.
    static QImage read(const std::string& path);

    // The two halves of read: the file's bytes (the open and read failures), and
    // the check and decoding of those bytes (the bitmap failures).
    static QByteArray readBytes(const std::string& path);
    static QImage decode(const QByteArray& bytes);
};

} // namespace kisera

// Reading a picture file named the program's way (".\dat\1.bmp") into an image.
#pragma once

#include <QByteArray>
#include <QImage>

#include <string>

namespace kisera {

class PictureFile {
public:
    // Reads the whole file, checks it with BitmapCheck and decodes it. A zero-length
    // file gives a null image (an empty picture). Throws Failure with the user's
    // text: "ファイル "<full path>" は開けません。<reason>" when the file cannot be
    // opened, the check's texts, and "ビットマップイメージが不正です" when the
    // decoder refuses the image.
    static QImage read(const std::string& path);

    // The two halves of read: the file's bytes (the open and read failures), and
    // the check and decoding of those bytes (the bitmap failures).
    static QByteArray readBytes(const std::string& path);
    static QImage decode(const QByteArray& bytes);
};

} // namespace kisera

// Fuzzes the bitmap check and then Qt's decoder on every file the check lets through.
#include "BitmapCheck.h"
#include "Failure.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0; // an empty file is an empty picture, never checked
    try {
        kisera::BitmapCheck::check(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const kisera::Failure&) {
        return 0;
    }
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    QImage image;
    if (reader.read(&image) && !image.isNull())
        (void)image.scaled(183, 145, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return 0;
}

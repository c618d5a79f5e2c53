// Reading a picture file into an image.
#include "pictures/PictureFile.h"

#include "BitmapCheck.h"
#include "Failure.h"
#include "FileText.h"
#include "Texts.h"
#include "WholeFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

namespace kisera {

QImage PictureFile::read(const std::string& path)
{
    return decode(readBytes(path));
}

QByteArray PictureFile::readBytes(const std::string& path)
{
    return QByteArray::fromStdString(WholeFile::read(FileText::nativePath(path), SizeLimit));
}

QImage PictureFile::decode(const QByteArray& file)
{
    QByteArray bytes = file;
    if (bytes.isEmpty())
        return {};
    BitmapCheck::check(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    reader.setAutoTransform(false);
    // The check above has found a bitmap: Qt's own reader, without asking every image
    // plugin whether it knows the bytes better (that loads them all, and their libraries).
    reader.setAutoDetectImageFormat(false);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        throw Failure(std::string(text::InvalidBitmap));
    return image;
}

} // namespace kisera

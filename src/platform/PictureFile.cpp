// Reading a picture file into an image.
#include "PictureFile.h"

#include "BitmapCheck.h"
#include "Failure.h"
#include "FileText.h"
#include "PictureText.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kisera {

namespace {

// Turns a bitmap file into an image in two steps that can also be called apart: the bytes are
// first read into memory, then checked and decoded from there. No descriptor is open while the
// image is decoded, and no state is kept between calls.
QByteArray readAll(const std::string& native)
{
    const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw Failure(FileText::cannotOpen(FileText::fullPath(native), errno));
    QByteArray bytes;
    // The size only reserves room. The loop runs until read returns 0, so a file that reports 0 or
    // grows meanwhile is still read to its end.
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0)
        bytes.reserve(static_cast<qsizetype>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            throw Failure(FileText::ReadError);
        }
        if (n == 0)
            break;
        bytes.append(buffer, n);
    }
    ::close(fd);
    return bytes;
}

} // namespace

QImage PictureFile::read(const std::string& path)
{
    return decode(readBytes(path));
}

QByteArray PictureFile::readBytes(const std::string& path)
{
    return readAll(FileText::nativePath(path));
}

QImage PictureFile::decode(const QByteArray& file)
{
    // QBuffer takes a non-const array. This copy shares the caller's data, and the buffer, opened
    // read-only, leaves it unchanged.
    QByteArray bytes = file;
    if (bytes.isEmpty())
        return {};
    BitmapCheck::check(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    reader.setAutoTransform(false);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        throw Failure(PictureText::InvalidBitmap);
    return image;
}

} // namespace kisera

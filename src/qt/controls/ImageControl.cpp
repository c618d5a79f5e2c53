// A picture drawn on its parent's surface.
#include "controls/ImageControl.h"

#include "pictures/PictureFile.h"

#include <utility>

namespace kisera {

void ImageControl::load(const std::string& path)
{
    QByteArray bytes = PictureFile::readBytes(path);
    const auto known = decoded_.find(path);
    if (known != decoded_.end() && known->second.bytes == bytes) {
        pixmap_ = known->second.pixmap;
        return;
    }
    QPixmap pixmap = fitted(bytes); // throws before anything is replaced
    pixmap_ = pixmap;
    decoded_[path] = Decoded{std::move(bytes), std::move(pixmap)};
}

QPixmap ImageControl::fitted(const QByteArray& bytes) const
{
    QImage image = PictureFile::decode(bytes);
    if (image.isNull())
        return {};
    // Stretched once here, not on every paint; nearest pixel, as a stretched bitmap is drawn.
    if (image.size() != place_.size())
        image = image.scaled(place_.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // Handed over, not copied: the pixmap takes the image's pixels where it can.
    return QPixmap::fromImage(std::move(image));
}

void ImageControl::paint(QPainter& painter) const
{
    if (!pixmap_.isNull())
        painter.drawPixmap(place_.topLeft(), pixmap_);
}

} // namespace kisera

// A picture drawn on its parent's surface.
#include "ImageControl.h"

#include "PictureFile.h"

namespace kisera {

void ImageControl::load(const std::string& path)
{
    const QImage image = PictureFile::read(path);
    if (image.isNull()) {
        pixmap_ = QPixmap();
        return;
    }
    // Stretched once here, not on every paint; nearest pixel, as a stretched bitmap is drawn.
    const QImage fitted = image.size() == place_.size()
        ? image
        : image.scaled(place_.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    pixmap_ = QPixmap::fromImage(fitted);
}

void ImageControl::paint(QPainter& painter) const
{
    if (!pixmap_.isNull())
        painter.drawPixmap(place_.topLeft(), pixmap_);
}

} // namespace kisera

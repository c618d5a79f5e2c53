// A picture drawn on its parent's surface, stretched to fill its place.
#pragma once

#include <QPainter>
#include <QPixmap>
#include <QRect>

#include <string>

namespace kisera {

class ImageControl {
public:
    explicit ImageControl(QRect place) : place_(place) {}

    QRect place() const { return place_; }
    // Reads the file and stretches it to the place; on failure (Failure thrown)
    // the picture it had stays.
    void load(const std::string& path);
    // An empty picture (from a zero-length file) paints nothing.
    void paint(QPainter& painter) const;
    bool isEmpty() const { return pixmap_.isNull(); }

private:
    QRect place_;
    QPixmap pixmap_;
};

} // namespace kisera

// A picture drawn on its parent's surface, stretched to fill its place.
#pragma once

#include <QPainter>
#include <QPixmap>
#include <QRect>

#include <map>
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
    // The last bytes read from each file and the picture made of them: a frame shown
    // again is read and compared, but not decoded and stretched again.
    struct Decoded {
        QByteArray bytes;
        QPixmap pixmap;
    };

    QPixmap fitted(const QByteArray& bytes) const;

    QRect place_;
    QPixmap pixmap_;
    std::map<std::string, Decoded> decoded_;
};

} // namespace kisera

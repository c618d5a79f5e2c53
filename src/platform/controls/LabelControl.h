// A one-line text on its parent's surface, sized from its text, with its own background.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>

namespace kisera {

class LabelControl {
public:
    LabelControl(const QString& caption, const QFont& font, QColor colour, QColor background, QPoint at);

    // The size is measured on the first call, not at construction: measuring loads the font,
    // which a window that has not been shown yet need not wait for.
    QRect place() const;
    bool visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    void moveTo(QPoint at) { at_ = at; }
    QColor colour() const { return colour_; }
    void setColour(QColor colour) { colour_ = colour; }
    void paint(QPainter& painter) const;

private:
    QString caption_;
    QFont font_;
    QColor colour_;
    QColor background_;
    QPoint at_;
    mutable std::optional<QSize> size_;
    bool visible_ = true;
};

} // namespace kisera

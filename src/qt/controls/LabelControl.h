// A one-line text drawn on its parent's surface, sized from its text, with its own background.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

namespace kisera {

// Draws a label wherever it is told to stand: the form keeps where each wish stands, whether it
// shows and its colour.
class LabelControl {
public:
    LabelControl(const QString& caption, const QFont& font, QColor background);

    // Measured on the first call, not at construction: measuring loads the font, which a window
    // that has not been shown yet need not wait for.
    QSize size() const;
    void paint(QPainter& painter, const QRect& place, QColor colour) const;

private:
    QString caption_;
    QFont font_;
    QColor background_;
    mutable std::optional<QSize> size_;
};

} // namespace kisera

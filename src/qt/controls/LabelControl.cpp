// A one-line text on its parent's surface.
#include "controls/LabelControl.h"

#include <QFontMetrics>

namespace kisera {

// Keeps a caption with its font and background, measures it once on demand, and paints it at the
// place and in the colour the caller passes.
LabelControl::LabelControl(const QString& caption, const QFont& font, QColor background)
    : caption_(caption), font_(font), background_(background)
{
}

QSize LabelControl::size() const
{
    if (!size_) {
        const QFontMetrics metrics(font_);
        size_ = QSize(metrics.horizontalAdvance(caption_), metrics.height());
    }
    return *size_;
}

void LabelControl::paint(QPainter& painter, const QRect& place, QColor colour) const
{
    // Filled before the text, so a repaint in another colour covers the earlier one.
    painter.fillRect(place, background_);
    painter.setFont(font_);
    painter.setPen(colour);
    painter.drawText(place, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption_);
}

} // namespace kisera

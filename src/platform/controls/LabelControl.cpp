// A one-line text on its parent's surface.
#include "controls/LabelControl.h"

#include <QFontMetrics>

namespace kisera {

// Measures the caption once and keeps the size, which stays right because caption and font are set
// only here; the position is read on each call, so moveTo needs no new measuring.
LabelControl::LabelControl(const QString& caption, const QFont& font, QColor colour, QColor background,
                           QPoint at)
    : caption_(caption), font_(font), colour_(colour), background_(background), at_(at)
{
}

QRect LabelControl::place() const
{
    if (!size_) {
        const QFontMetrics metrics(font_);
        size_ = QSize(metrics.horizontalAdvance(caption_), metrics.height());
    }
    return QRect(at_, *size_);
}

void LabelControl::paint(QPainter& painter) const
{
    // A hidden label leaves its background unpainted too, though place still answers.
    if (!visible_)
        return;
    const QRect rect = place();
    painter.fillRect(rect, background_);
    painter.setFont(font_);
    painter.setPen(colour_);
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption_);
}

} // namespace kisera

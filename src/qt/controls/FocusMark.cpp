// The keyboard's focus mark and the keys that press a focused control.
#include "controls/FocusMark.h"

#include <QPen>

namespace kisera {

void FocusMark::paint(QPainter& painter, const QRect& around, const QColor& colour)
{
    painter.save();
    QPen pen(colour, 0, Qt::DotLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(around.adjusted(0, 0, -1, -1));
    painter.restore();
}

bool FocusMark::isPressKey(const QKeyEvent& event)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter || event.key() == Qt::Key_Space;
}

} // namespace kisera

// The keyboard's focus mark and the keys that press a focused control, the same for every control.
#pragma once

#include <QColor>
#include <QKeyEvent>
#include <QPainter>
#include <QRect>

namespace kisera {

class FocusMark {
public:
    // A dotted frame just inside `around`.
    static void paint(QPainter& painter, const QRect& around, const QColor& colour);
    // Enter (either key) or Space, without Ctrl, Alt or Meta.
    static bool isPressKey(const QKeyEvent& event);
};

} // namespace kisera

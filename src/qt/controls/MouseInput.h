// A widget's left-button press, double click and release, passed on in the form's terms.
#pragma once

#include "Geometry.h"

#include <QMouseEvent>

namespace kisera {

// `Clicks` takes press(Point), doubleClick() and release(Point): the form, or a ClickTracker.
template <typename Clicks>
void passMouse(const QMouseEvent& event, Clicks& clicks)
{
    if (event.button() != Qt::LeftButton)
        return;
    const QPoint at = event.position().toPoint();
    switch (event.type()) {
    case QEvent::MouseButtonPress:
        clicks.press(Point{at.x(), at.y()});
        break;
    case QEvent::MouseButtonDblClick:
        clicks.doubleClick();
        break;
    case QEvent::MouseButtonRelease:
        clicks.release(Point{at.x(), at.y()});
        break;
    default:
        break;
    }
}

} // namespace kisera

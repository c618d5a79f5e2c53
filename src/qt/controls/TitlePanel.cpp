// The title panel.
#include "controls/TitlePanel.h"

#include "controls/FocusMark.h"
#include "controls/MouseInput.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <utility>

namespace kisera {

namespace {
// Draws a black bevelled panel with a centred caption and turns mouse and keyboard input into one
// callback, told which of them it was. Mouse events go through passMouse to the click tracker,
// whose action reports By::Mouse; a press key runs the callback directly with By::Key. Focus
// changes only ask for a repaint, as the mark depends on hasFocus().
const QColor Highlight(0xFF, 0xFF, 0xFF); // the raised bevel's light edges
const QColor Shadow(0xA0, 0xA0, 0xA0);    // and its dark ones
} // namespace

TitlePanel::TitlePanel(const QString& caption, const QFont& font, QWidget* parent, std::function<void(By)> onClick)
    : QWidget(parent), caption_(caption), onClick_(std::move(onClick)),
      clicks_({{[this] { return Rect(0, 0, width(), height()); }, [] { return true; }, [this] { onClick_(By::Mouse); }}})
{
    setFont(font);
    setAutoFillBackground(false);
    // Qt then skips erasing the background, so paintEvent must cover every pixel itself, as its
    // first fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(caption);
    // Reached by Tab and by the window's first focus, never by a click: a mouse player's focus
    // stays where it is.
    setFocusPolicy(Qt::TabFocus);
}

void TitlePanel::showFocusMark()
{
    // The exchange returns the old value, so only the first call asks for a repaint.
    if (!std::exchange(focusMarkShown_, true))
        update();
}

void TitlePanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect r = rect();
    painter.fillRect(r, Qt::black);
    painter.setPen(Highlight);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(Shadow);
    // Drawn after the light edges, so the shared bottom-left and top-right corners end up dark.
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
    painter.setPen(Qt::white);
    painter.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, caption_);
    if (focusMarkShown_ && hasFocus())
        FocusMark::paint(painter, r.adjusted(2, 2, -2, -2), Qt::white);
}

void TitlePanel::keyPressEvent(QKeyEvent* event)
{
    if (FocusMark::isPressKey(*event))
        onClick_(By::Key);
    else
        event->ignore();
}

void TitlePanel::focusInEvent(QFocusEvent*)
{
    update();
}

void TitlePanel::focusOutEvent(QFocusEvent*)
{
    update();
}

void TitlePanel::mousePressEvent(QMouseEvent* event)
{
    passMouse(*event, clicks_);
}

void TitlePanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    passMouse(*event, clicks_);
}

void TitlePanel::mouseReleaseEvent(QMouseEvent* event)
{
    passMouse(*event, clicks_);
}

} // namespace kisera

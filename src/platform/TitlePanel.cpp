// The title panel.
#include "TitlePanel.h"

#include <QMouseEvent>
#include <QPainter>

#include <utility>

namespace kisera {

namespace {
// Paints a black bevelled panel with a centred caption and makes one onClick_ call from a left
// press and release inside it. The mouse handlers share pressed_, which is true only between such
// a press and the next button event.
const QColor Highlight(0xFF, 0xFF, 0xFF); // the raised bevel's light edges
const QColor Shadow(0xA0, 0xA0, 0xA0);    // and its dark ones
} // namespace

TitlePanel::TitlePanel(const QString& caption, const QFont& font, QWidget* parent, std::function<void()> onClick)
    : QWidget(parent), caption_(caption), onClick_(std::move(onClick))
{
    setFont(font);
    setAutoFillBackground(false);
    // Qt no longer clears the background first, so paintEvent must fill the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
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
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
    painter.setPen(Qt::white);
    painter.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, caption_);
}

void TitlePanel::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
}

void TitlePanel::mouseDoubleClickEvent(QMouseEvent*)
{
    // Qt sends a double-click's second press here, so press, release, double-click, release calls
    // onClick_ once.
    pressed_ = false;
}

void TitlePanel::mouseReleaseEvent(QMouseEvent* event)
{
    // The exchange comes first so that any button's release ends the pending click.
    const bool click = std::exchange(pressed_, false) && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    if (click)
        onClick_();
}

} // namespace kisera

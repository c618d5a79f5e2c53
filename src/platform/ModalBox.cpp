// The program's modal boxes.
#include "ModalBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace kisera {

ModalBox::ModalBox(QMessageBox::Icon icon, const QString& text)
{
    setIcon(icon);
    setWindowTitle(title_);
    setText(text);
    setTextFormat(Qt::PlainText);
    setStandardButtons(QMessageBox::Ok);
    setDefaultButton(QMessageBox::Ok);
    setEscapeButton(QMessageBox::Ok);
}

void ModalBox::show(QMessageBox::Icon icon, const QString& text)
{
    ModalBox box(icon, text);
    // No parent: centred on the screen rather than on a window that may not be shown yet.
    box.exec();
}

void ModalBox::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(text());
        event->accept();
        return;
    }
    QMessageBox::keyPressEvent(event);
}

} // namespace kisera

// The program's modal boxes.
#include "boxes/ModalBox.h"

#include "SpokenText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QSpacerItem>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

namespace kisera {

QWidget* ModalBox::owner()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && !qobject_cast<QMessageBox*>(widget))
            return widget;
    return nullptr;
}

ModalBox::ModalBox(QMessageBox::Icon icon, const QString& text) : QMessageBox(owner())
{
    setIcon(icon);
    setWindowTitle(title_);
    setText(text);
    setTextFormat(Qt::PlainText);
    setStandardButtons(QMessageBox::Ok);
    setDefaultButton(QMessageBox::Ok);
    // The button that has the focus carries the text as its description. A screen reader that
    // took a box for the one before it (the same size, name and place) reads only what has the
    // focus. Orca 43 does that when it handles the mouse press that closed the box before it only
    // after the next box has opened.
    // Both as they are said (SpokenText): the box shows the text as it is.
    const QString said = QString::fromStdString(SpokenText::lastWords(text.toStdString()));
    button(QMessageBox::Ok)->setAccessibleDescription(said);
    if (auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        label->setAccessibleName(said);
    setEscapeButton(QMessageBox::Ok);
    // QMessageBox sizes itself anew on every layout request, down to its layout's minimum: a
    // spacer across the bottom row is what keeps it wide enough.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addItem(new QSpacerItem(MinimumWidth, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0,
                      1, grid->columnCount());
}

void ModalBox::show(QMessageBox::Icon icon, const QString& text)
{
    if (refused_)
        return;
    ModalBox box(icon, text);
    box.exec();
}

void ModalBox::showEvent(QShowEvent* event)
{
    QMessageBox::showEvent(event); // sizes the box
    // On the screen's centre, as a box without an owner stands: Qt centres one over its owner.
    if (const QScreen* shownOn = screen())
        move(shownOn->availableGeometry().center() - QPoint(width() / 2, height() / 2));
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

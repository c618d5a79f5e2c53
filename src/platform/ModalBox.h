// The program's modal boxes: one "OK" button, the application title as caption.
#pragma once

#include <QMessageBox>

namespace kisera {

// A QMessageBox that also copies its text with Ctrl+C, so that a player can paste
// what a box said (Qt's own boxes do this only on Windows).
class ModalBox : public QMessageBox {
public:
    // The application title: the caption of every box, reports and messages alike.
    static void setApplicationTitle(const QString& title) { title_ = title; }

    ModalBox(QMessageBox::Icon icon, const QString& text);

    // Shows a box centred on the screen and waits until it is dismissed
    // (OK, Enter, Escape or the close box).
    static void show(QMessageBox::Icon icon, const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    static inline QString title_;
};

} // namespace kisera

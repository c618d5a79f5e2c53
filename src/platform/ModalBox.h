// The program's modal boxes: one "OK" button, the application title as caption.
#pragma once

#include <QMessageBox>

namespace kisera {

// A QMessageBox that also copies its text with Ctrl+C, as message boxes on the
// original platform do (Qt does this only on Windows).
class ModalBox : public QMessageBox {
public:
    static inline const QString ApplicationTitle = QStringLiteral("ノモリア");

    ModalBox(QMessageBox::Icon icon, const QString& text);

    // Shows a box centred on the screen and waits until it is dismissed
    // (OK, Enter, Escape or the close box).
    static void show(QMessageBox::Icon icon, const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace kisera

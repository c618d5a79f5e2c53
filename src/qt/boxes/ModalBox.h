// The program's modal boxes: one "OK" button, the application title as caption.
#pragma once

#include <QMessageBox>

namespace kisera {

// A QMessageBox that also copies its text with Ctrl+C, so that a player can paste
// what a box said (Qt's own boxes do this only on Windows). A box shown while the main window is
// up belongs to it (window managers keep it above that window and group them), yet stands
// centred on the screen, and is wide enough for its caption to be shown whole.
class ModalBox : public QMessageBox {
public:
    // The application title: the caption of every box, reports and messages alike.
    static void setApplicationTitle(const QString& title) { title_ = title; }

    ModalBox(QMessageBox::Icon icon, const QString& text);

    // Shows a box centred on the screen and waits until it is dismissed
    // (OK, Enter, Escape or the close box). Once the program is ending, does nothing.
    static void show(QMessageBox::Icon icon, const QString& text);

    // The program is ending at the system's request: no box is shown from now on.
    static void refuseFromNowOn() { refused_ = true; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Window managers give a caption what is left beside their buttons: at Qt's narrowest box
    // (127 px) openbox and KWin cut "ノモリア" short.
    static constexpr int MinimumWidth = 240;

    // The main window, while it is shown: the box's owner.
    static QWidget* owner();

    static inline QString title_;
    static inline bool refused_ = false;
};

} // namespace kisera

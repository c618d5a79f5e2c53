// The title panel: a child window with a raised bevel and a centred caption, clicked with the
// mouse or pressed with Enter or Space.
#pragma once

#include "ClickTracker.h"
#include "Form.h"

#include <QWidget>

#include <functional>

namespace kisera {

class TitlePanel : public QWidget {
public:
    using By = Form::By;

    TitlePanel(const QString& caption, const QFont& font, QWidget* parent, std::function<void(By)> onClick);

    // Assistive technology's Press: does what a click does.
    void press() { onClick_(By::Reader); }
    // The focus mark is drawn only once the keyboard has been used, so that a mouse player sees
    // the panel unmarked.
    void showFocusMark();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString caption_;
    std::function<void(By)> onClick_;
    ClickTracker clicks_; // the same click rule as every control's: the panel alone
    bool focusMarkShown_ = false;
};

} // namespace kisera

// The title panel: a child window with a raised bevel and a centred caption.
#pragma once

#include <QWidget>

#include <functional>

namespace kisera {

class TitlePanel : public QWidget {
public:
    TitlePanel(const QString& caption, const QFont& font, QWidget* parent, std::function<void()> onClick);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QString caption_;
    std::function<void()> onClick_;
    bool pressed_ = false;
};

} // namespace kisera

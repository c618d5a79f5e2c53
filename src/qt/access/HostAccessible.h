// What assistive technology sees of a widget with windowless controls: its real child widgets,
// then its windowless controls, each an accessible object of its own.
#pragma once

#include "access/WindowlessAccessible.h"
#include "access/WindowlessHost.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <cstddef>
#include <vector>

namespace kisera {

class HostAccessible : public QAccessibleWidget {
public:
    HostAccessible(QWidget* widget, WindowlessHost& host, QAccessible::Role role);
    ~HostAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    // A window's name is its caption as it is said (SpokenText): "キセラ　1点3", "クリア".
    QString text(QAccessible::Text t) const override;

    // Tells assistive technology of an event on windowless control `control` of `widget` (its
    // index in WindowlessHost::windowlessControls). Nothing is built or sent while no
    // assistive technology listens.
    static void notify(QWidget* widget, std::size_t control, QAccessible::Event event);
    static void notifyState(QWidget* widget, std::size_t control, QAccessible::State changed);

    // Drops the widget's accessible objects, if it has any: called as the widget begins to be
    // destroyed, while what its windowless controls describe is still there, so that nothing asks
    // them about it afterwards.
    static void release(QWidget* widget);

private:
    static WindowlessAccessible* windowless(QWidget* widget, std::size_t control);
    int widgetChildCount() const { return QAccessibleWidget::childCount(); }

    std::vector<WindowlessAccessible*> controls_; // owned by Qt's accessibility cache once registered
    std::vector<QAccessible::Id> ids_;
    static inline std::vector<HostAccessible*> made_; // every one that exists, for release
};

} // namespace kisera

// What assistive technology (a screen reader, switch access) sees of a windowless control.
#pragma once

#include "controls/WindowlessControl.h"

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace kisera {

// An accessible object with no QObject of its own; its parent is the widget that draws it.
// It is valid while that widget lives. A control with a click has the Press action, which
// runs that click exactly as a mouse click would.
class WindowlessAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    struct Description {
        QAccessible::Role role;
        QString name;
        WindowlessControl control;          // a control without a click has no action
        std::function<bool()> focused;      // empty: the control never takes the focus
        std::function<bool()> checked;      // empty: the control has no checked state
        std::function<QString()> description; // empty: none
    };

    WindowlessAccessible(QWidget* host, Description description);

    bool isValid() const override { return !host_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return description_.role; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

    // Where the control stands in its window's coordinates.
    QRect place() const { return description_.control.place(); }
    bool shown() const { return description_.control.shown(); }

private:
    QPointer<QWidget> host_;
    Description description_;
};

} // namespace kisera

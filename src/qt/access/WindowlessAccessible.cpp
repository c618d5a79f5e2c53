// What assistive technology sees of a windowless control.
#include "access/WindowlessAccessible.h"

#include <QKeySequence>

#include <utility>

namespace kisera {

// Answers Qt's accessibility queries for a control that has no widget, out of the callbacks in its
// Description. Place, visibility, focus and checked state are asked for afresh on each query, so
// there is no copy to keep up to date. The focus, checked, description and click callbacks may be
// empty and are tested before use.
WindowlessAccessible::WindowlessAccessible(QWidget* host, Description description)
    : host_(host), description_(std::move(description))
{
}

QWindow* WindowlessAccessible::window() const
{
    return host_ ? host_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* WindowlessAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(host_.data());
}

QString WindowlessAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return description_.name;
    case QAccessible::Description:
        return description_.description ? description_.description() : QString();
    default:
        return {};
    }
}

QRect WindowlessAccessible::rect() const
{
    if (!host_)
        return {};
    const QRect place = description_.control.place();
    return QRect(host_->mapToGlobal(place.topLeft()), place.size());
}

QAccessible::State WindowlessAccessible::state() const
{
    QAccessible::State state;
    // The host is tested first, so the control's callback is not asked once the widget is gone.
    if (!host_ || !shown() || !host_->isVisible()) {
        state.invisible = true;
        state.offscreen = true;
    }
    state.focusable = static_cast<bool>(description_.focused);
    state.focused = description_.focused && description_.focused();
    state.checked = description_.checked && description_.checked();
    return state;
}

void* WindowlessAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast matters: the action base lies at another address than the object's start, and a
    // void pointer cannot be adjusted later.
    if (type == QAccessible::ActionInterface && description_.control.click)
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList WindowlessAccessible::actionNames() const
{
    return description_.control.click ? QStringList{pressAction()} : QStringList{};
}

void WindowlessAccessible::doAction(const QString& actionName)
{
    if (actionName == pressAction() && description_.control.click && host_ && shown()) // as a key: never a hidden control
        description_.control.click();
}

QStringList WindowlessAccessible::keyBindingsForAction(const QString& actionName) const
{
    // Space is offered only where the control can take the focus, even if a click exists.
    if (actionName == pressAction() && description_.focused)
        return {QKeySequence(Qt::Key_Space).toString()};
    return {};
}

} // namespace kisera

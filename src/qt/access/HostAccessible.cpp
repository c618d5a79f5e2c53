// What assistive technology sees of a widget with windowless controls.
#include "access/HostAccessible.h"

#include "SpokenText.h"

#include <QWidget>

#include <algorithm>

namespace kisera {

// Gives a widget's drawn controls a place in Qt's accessibility tree, one object for each, built
// together with the widget's own object. The controls are numbered after the real child widgets,
// and child, indexOfChild and childCount share that numbering, so they must change together.
// Events go the other way: the static functions start from a widget and a control index, find the
// object through Qt's cache and send the event on it. controls_ and ids_ keep the order of
// windowlessControls(), which is what makes that index valid.
HostAccessible::HostAccessible(QWidget* widget, WindowlessHost& host, QAccessible::Role role)
    : QAccessibleWidget(widget, role)
{
    for (WindowlessAccessible::Description& description : host.windowlessControls()) {
        auto* control = new WindowlessAccessible(widget, std::move(description));
        ids_.push_back(QAccessible::registerAccessibleInterface(control)); // the cache owns it from here
        controls_.push_back(control);
    }
    made_.push_back(this);
}

HostAccessible::~HostAccessible()
{
    // Off the list before anything is torn down, so that release cannot find an object that is
    // half destroyed.
    made_.erase(std::remove(made_.begin(), made_.end(), this), made_.end());
    // By id: when the whole cache goes at the end, a control may already have gone before us.
    for (QAccessible::Id id : ids_)
        QAccessible::deleteAccessibleInterface(id);
}

QString HostAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && widget()->isWindow())
        return QString::fromStdString(SpokenText::of(widget()->windowTitle().toStdString()));
    return QAccessibleWidget::text(t);
}

int HostAccessible::childCount() const
{
    return widgetChildCount() + static_cast<int>(controls_.size());
}

QAccessibleInterface* HostAccessible::child(int index) const
{
    const int widgets = widgetChildCount();
    if (index < widgets)
        return QAccessibleWidget::child(index);
    // With 2 child widgets and 3 controls, index 2 is controls_[0], index 4 is controls_[2], and
    // index 5 gives null.
    const auto control = static_cast<std::size_t>(index - widgets);
    return control < controls_.size() ? controls_[control] : nullptr;
}

int HostAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // Windowless controls are looked up here by pointer, because the base class knows a child by
    // its widget and they have none.
    const auto found = std::find(controls_.begin(), controls_.end(), child);
    if (found != controls_.end())
        return widgetChildCount() + static_cast<int>(found - controls_.begin());
    return QAccessibleWidget::indexOfChild(child);
}

QAccessibleInterface* HostAccessible::childAt(int x, int y) const
{
    // Real child widgets lie above what the widget draws, and the last drawn control above the rest.
    const auto at = [x, y](QAccessibleInterface* child) {
        return child && !child->state().invisible && child->rect().contains(x, y);
    };
    for (int i = 0; i < widgetChildCount(); ++i)
        if (QAccessibleInterface* found = QAccessibleWidget::child(i); at(found))
            return found;
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
        if (at(*it))
            return *it;
    return nullptr;
}

QAccessibleInterface* HostAccessible::focusChild() const
{
    // Asked before the base class, which looks for the focus among widgets only.
    for (WindowlessAccessible* control : controls_)
        if (control->state().focused)
            return control;
    return QAccessibleWidget::focusChild();
}

WindowlessAccessible* HostAccessible::windowless(QWidget* widget, std::size_t control)
{
    // Tested before the query, which would otherwise build the widget's object and all its
    // controls for nobody.
    if (!QAccessible::isActive())
        return nullptr;
    auto* host = dynamic_cast<HostAccessible*>(QAccessible::queryAccessibleInterface(widget));
    return host && control < host->controls_.size() ? host->controls_[control] : nullptr;
}

void HostAccessible::release(QWidget* widget)
{
    for (HostAccessible* host : made_)
        if (host->widget() == widget) {
            // Deleting the object runs its destructor, which erases it from made_ and so
            // invalidates this loop: the return must follow at once.
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(host));
            return;
        }
}

void HostAccessible::notify(QWidget* widget, std::size_t control, QAccessible::Event event)
{
    if (WindowlessAccessible* target = windowless(widget, control)) {
        QAccessibleEvent e(target, event);
        QAccessible::updateAccessibility(&e);
    }
}

void HostAccessible::notifyState(QWidget* widget, std::size_t control, QAccessible::State changed)
{
    // `changed` marks which states differ, not their new values. Those are read from state(), so
    // the control must have changed before this is called.
    if (WindowlessAccessible* target = windowless(widget, control)) {
        QAccessibleStateChangeEvent e(target, changed);
        QAccessible::updateAccessibility(&e);
    }
}

} // namespace kisera

// Accessible objects for our own widgets.
#include "access/AccessibleFactory.h"

#include "access/HostAccessible.h"
#include "controls/TitlePanel.h"
#include "access/TitlePanelAccessible.h"
#include "access/WindowlessHost.h"

#include <QAccessible>

namespace kisera {

namespace {

// Our widgets carry no meta-object of their own, so they are told apart by their C++ type.
QAccessibleInterface* make(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (auto* panel = dynamic_cast<TitlePanel*>(widget))
        return new TitlePanelAccessible(panel);
    if (auto* host = dynamic_cast<WindowlessHost*>(widget))
        return new HostAccessible(widget, *host, widget->isWindow() ? QAccessible::Window : QAccessible::Client);
    return nullptr;
}

} // namespace

void AccessibleFactory::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(make);
        return true;
    }();
    (void)installed;
}

} // namespace kisera

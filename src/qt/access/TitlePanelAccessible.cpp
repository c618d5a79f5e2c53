// What assistive technology sees of the title panel.
#include "access/TitlePanelAccessible.h"

namespace kisera {

TitlePanelAccessible::TitlePanelAccessible(TitlePanel* panel) : QAccessibleWidget(panel, QAccessible::Button) {}

QStringList TitlePanelAccessible::actionNames() const
{
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void TitlePanelAccessible::doAction(const QString& actionName)
{
    if (actionName == pressAction()) {
        if (panel()->isVisible()) // a hidden panel takes nothing, as with a key
            panel()->press();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

} // namespace kisera

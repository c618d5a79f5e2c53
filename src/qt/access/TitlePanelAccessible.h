// What assistive technology sees of the title panel: a push button whose Press action clicks it.
#pragma once

#include "controls/TitlePanel.h"

#include <QAccessibleWidget>

namespace kisera {

class TitlePanelAccessible : public QAccessibleWidget {
public:
    explicit TitlePanelAccessible(TitlePanel* panel);

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    TitlePanel* panel() const { return static_cast<TitlePanel*>(widget()); }
};

} // namespace kisera

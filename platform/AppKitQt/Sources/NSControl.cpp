#include "AppKitQt/NSControl.h"

#include "AppKitQt/NSApplication.h"

void NSControl::setEnabled(bool enabled)
{
    enabled_ = enabled;
    QWidget::setEnabled(enabled);
    update();
}

bool NSControl::sendAction(const std::optional<Selector>& action, ActionTarget* target)
{
    return action && NSApplication::shared().sendAction(*action, target, this);
}

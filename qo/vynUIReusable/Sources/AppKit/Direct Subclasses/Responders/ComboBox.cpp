/*
 * Lets the base class handle each text change first, then hands the control's whole text to the
 * closure if one is set.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/ComboBox.h"

#include "vynUIExtensions/AppKit/Controls/NSControl+Text.h"

namespace qo {

ComboBox::ComboBox(const CGRect& frame) : NSComboBox(frame) { setTranslatesAutoresizingMaskIntoConstraints(false); }

void ComboBox::textDidChange(const NSNotification& notification)
{
    NSComboBox::textDidChange(notification);
    if (onTextDidChange) onTextDidChange(text(*this));
}

}  // namespace qo

/*
 * Lets the base class handle each edit first, then fires `onTextDidChange` with the text read back
 * from the field.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/TextField.h"

#include "vynUIExtensions/AppKit/Controls/NSControl+Text.h"

namespace qo {

TextField::TextField(const CGRect& frame) : C0TextField(frame) { setTranslatesAutoresizingMaskIntoConstraints(false); }

void TextField::textDidChange(const NSNotification& notification)
{
    C0TextField::textDidChange(notification);
    onTextDidChange.fire(text(*this));
}

}  // namespace qo

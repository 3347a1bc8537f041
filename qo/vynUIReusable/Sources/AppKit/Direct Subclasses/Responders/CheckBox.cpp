/*
 * Builds a check box and wraps its Boolean handler in a control action that reads the state when
 * it runs.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/CheckBox.h"

#include "vynUIExtensions/AppKit/Controls/NSButton+Make.h"
#include "vynUIExtensions/Common/ClosureActions.h"

namespace qo {

std::unique_ptr<CheckBox> CheckBox::make(std::string title, Handler handler)
{
    std::unique_ptr<CheckBox> box(makeCheckbox<CheckBox>(std::move(title)));
    box->setHandler(std::move(handler));
    return box;
}

void CheckBox::setHandler(Handler handler)
{
    // The qualified name reaches the free function, not this method.
    qo::setHandler(*this, this, [handler = std::move(handler)](CheckBox& box) { handler(box.isChecked()); });
}

}  // namespace qo

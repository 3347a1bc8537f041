/*
 * Gives each added item a tag and stores its closure under that tag; one handler on the button
 * looks up the selected item's tag and runs what it finds.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/PopUpButton.h"

#include "vynUIExtensions/AppKit/Controls/NSButton+Make.h"

namespace qo {

PopUpButton::PopUpButton(bool pullsDown) : NSPopUpButton(CGRect(), pullsDown)
{
    setTranslatesAutoresizingMaskIntoConstraints(false);
}

PopUpButton::PopUpButton(const CGRect& frame) : NSPopUpButton(frame)
{
    setTranslatesAutoresizingMaskIntoConstraints(false);
}

std::shared_ptr<NSMenuItem> PopUpButton::addItem(const std::string& title, Completion completion)
{
    std::shared_ptr<NSMenuItem> item = qo::addItem(*this, title);
    long tag = uniqueID_++;
    if (item) item->setTag(tag);
    completions_[tag] = std::move(completion);
    // Set again with each added item; the handler reads the selection when it runs, so one serves
    // them all.
    setHandler(*this, this, [](PopUpButton& button) { button.runSelectedCompletion(); });
    return item;
}

void PopUpButton::runSelectedCompletion()
{
    std::shared_ptr<NSMenuItem> item = selectedItem();
    if (!item) return;
    auto found = completions_.find(item->tag());
    // Unknown tags and empty closures do nothing.
    if (found != completions_.end() && found->second) found->second();
}

}  // namespace qo

/*
 * Keeps the title in the stored colour: a change of either the colour or the text rewrites the
 * foreground colour over the attributed title's whole length.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/Button.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "Foundation/NSAttributedString.h"

namespace qo {

Button::Button(const CGRect& frame) : C0Button(frame)
{
    setBezelStyle(NSBezelStyle::rounded);
    setTranslatesAutoresizingMaskIntoConstraints(false);
}

// White is only answered here, not stored, so later titles stay uncoloured.
NSColor::Ptr Button::titleColor() const { return titleColorValue_ ? titleColorValue_ : NSColor::whiteColor(); }

void Button::setTitleColor(NSColor::Ptr color)
{
    titleColorValue_ = std::move(color);
    applyTitleColor(titleColorValue_);
}

void Button::applyTitleColor(const NSColor::Ptr& color)
{
    NSMutableAttributedString title(attributedTitle());
    title.addAttribute(NSForegroundColorAttributeName, color, NSRange(0, title.length()));
    setAttributedTitle(title);
}

void Button::setTitle(std::string title)
{
    // The text goes in first, because the colour is added to the attributed title read back from
    // the button.
    C0Button::setTitle(std::move(title));
    if (titleColorValue_) applyTitleColor(titleColorValue_);
}

}  // namespace qo

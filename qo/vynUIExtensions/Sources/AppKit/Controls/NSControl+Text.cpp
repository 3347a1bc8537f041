/*
 * Switches text fields between label and input looks, and reads or replaces a text view's content
 * through its text storage.
 */
#include "vynUIExtensions/AppKit/Controls/NSControl+Text.h"

#include "AppKit/NSTextStorage.h"

namespace qo {

void makeStaticLabel(NSTextField& field)
{
    field.setEditable(false);
    field.setDrawsBackground(false);
    field.setBezeled(false);
}

void makeEditableField(NSTextField& field)
{
    field.setEditable(true);
    field.setDrawsBackground(true);
    field.setBezeled(true);
}

std::optional<NSAttributedString> attributedText(const NSTextView& view)
{
    NSTextStorage* storage = view.textStorage();
    if (!storage) return std::nullopt;
    return NSAttributedString(*storage);
}

void setAttributedText(NSTextView& view, const NSAttributedString& text)
{
    NSTextStorage* storage = view.textStorage();
    if (!storage) return;
    // The range spans the old text from 0 to its full length, so nothing of it remains; with an
    // empty storage it is {0, 0} and the text is simply inserted.
    storage->replaceCharactersInRange(NSRange{0, storage->length()}, text);
}

void setEnabled(const std::vector<NSControl*>& controls, bool enabled)
{
    for (NSControl* control : controls) control->setEnabled(enabled);
}

}  // namespace qo

#pragma once
// Text of controls, text fields and text views, the two kinds of text field, and enabling lists of controls.

#include "AppKitQt/NSControl.h"
#include "AppKitQt/NSTextField.h"
#include "AppKitQt/NSTextView.h"
#include "Foundation/NSAttributedString.h"

#include <optional>
#include <string>
#include <vector>

namespace qo {

inline std::string text(const NSControl& control) { return control.stringValue(); }
inline void setText(NSControl& control, const std::string& text) { control.setStringValue(text); }
// Reading always gives a text; writing none empties the control.
inline std::optional<std::string> optionalText(const NSControl& control) { return control.stringValue(); }
inline void setOptionalText(NSControl& control, const std::optional<std::string>& text)
{
    control.setStringValue(text.value_or(""));
}

// None when there is no placeholder; writing none clears it.
inline std::optional<std::string> placeholder(const NSTextField& field) { return field.placeholderString(); }
inline void setPlaceholder(NSTextField& field, std::optional<std::string> placeholder)
{
    field.setPlaceholderString(std::move(placeholder));
}
inline void applyMaximumNumberOfLines(NSTextField& field, long lines) { field.setMaximumNumberOfLines(lines); }
inline void applyAlignment(NSTextField& field, NSTextAlignment alignment) { field.setAlignment(alignment); }
// Not editable, no background, no bezel.
void makeStaticLabel(NSTextField& field);
// Editable, with background and bezel.
void makeEditableField(NSTextField& field);

// The whole text storage, or none without one.
std::optional<NSAttributedString> attributedText(const NSTextView& view);
// Replaces all text and attributes; nothing without a text storage.
void setAttributedText(NSTextView& view, const NSAttributedString& text);

void setEnabled(const std::vector<NSControl*>& controls, bool enabled);
inline void enable(const std::vector<NSControl*>& controls) { setEnabled(controls, true); }
inline void disable(const std::vector<NSControl*>& controls) { setEnabled(controls, false); }

}  // namespace qo

#pragma once
// Text attributes with the range of text they cover, counted in any text mode.

#include "AppKit/NSColor.h"
#include "Foundation/NSAttributedString.h"
#include "vynFoundationTypes/QORTextRange.h"

#include <string>

class NSLayoutManager;

namespace qo {

struct TextStringAttribute {
    using Attributes = NSAttributedString::Attributes;

    QORTextRange range;
    Attributes value;

    static TextStringAttribute backgroundColor(const QORTextRange& range, NSColor::Ptr color);
    static TextStringAttribute underlineColor(const QORTextRange& range, NSColor::Ptr color);
    static TextStringAttribute underlineStyle(const QORTextRange& range, NSInteger style);
    static TextStringAttribute tooltip(const QORTextRange& range, const std::string& text);
    static TextStringAttribute attribute(const QORTextRange& range, const NSAttributedString::Key& key, Any value);

    // Adds the attributes over the range of the string's text; nothing when the range does not lie on it. A
    // UTF-16 range past the end is reported.
    void applyTo(NSMutableAttributedString& string) const;
    // The same, as temporary attributes over the layout manager's text storage; nothing without one.
    void applyTemporaryTo(NSLayoutManager& layoutManager) const;

    // The range as UTF-16 units of the text, when it lies on it.
    std::optional<NSRange> nsRange(const NSString& string) const;
};

}  // namespace qo

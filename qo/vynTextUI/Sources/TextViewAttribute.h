#pragma once
// Text attributes with the UTF-16 range of text they cover.

#include "AppKit/NSColor.h"
#include "Foundation/NSAttributedString.h"

#include <string>

namespace qo {

struct TextViewAttribute {
    using Attributes = NSAttributedString::Attributes;

    NSRange range;
    Attributes value;

    static TextViewAttribute backgroundColor(NSRange range, NSColor::Ptr color);
    static TextViewAttribute underlineColor(NSRange range, NSColor::Ptr color);
    static TextViewAttribute underlineStyle(NSRange range, NSInteger style);
    static TextViewAttribute tooltip(NSRange range, const std::string& text);

    // Adds the attributes over the range; a range past the string's end is reported and adds nothing.
    void applyTo(NSMutableAttributedString& string) const;

    // Whether the range lies within a text of that length; reports the range when it does not.
    static bool fits(NSRange range, NSInteger length);
};

}  // namespace qo

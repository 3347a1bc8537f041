/*
 * Pairs a UTF-16 range with a one-key attribute dictionary, and adds that dictionary to a mutable
 * string only once the range has been checked against the string's current length.
 */
#include "vynTextUI/TextViewAttribute.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "vynRuntime/Assertion.h"

namespace qo {

TextViewAttribute TextViewAttribute::backgroundColor(NSRange range, NSColor::Ptr color)
{
    return {range, Attributes{{NSBackgroundColorAttributeName, std::move(color)}}};
}

TextViewAttribute TextViewAttribute::underlineColor(NSRange range, NSColor::Ptr color)
{
    return {range, Attributes{{NSUnderlineColorAttributeName, std::move(color)}}};
}

TextViewAttribute TextViewAttribute::underlineStyle(NSRange range, NSInteger style)
{
    return {range, Attributes{{NSUnderlineStyleAttributeName, style}}};
}

TextViewAttribute TextViewAttribute::tooltip(NSRange range, const std::string& text)
{
    return {range, Attributes{{NSToolTipAttributeName, Any::string(text)}}};
}

bool TextViewAttribute::fits(NSRange range, NSInteger length)
{
    NSInteger end = 0;
    // The end is added with an overflow check, since a location of 5 with the largest length would
    // overflow a signed number before the comparison. An end equal to the length passes, so {5, 0}
    // fits a text of 5 units.
    if (range.location >= 0 && range.length >= 0 && !__builtin_add_overflow(range.location, range.length, &end) &&
        end <= length)
        return true;
    Assertion::failure([&] {
        return "Attribute range {" + std::to_string(range.location) + ", " + std::to_string(range.length) +
               "} beyond string length " + std::to_string(length);
    });
    return false;
}

void TextViewAttribute::applyTo(NSMutableAttributedString& string) const
{
    if (fits(range, string.length())) string.addAttributes(value, range);
}

}  // namespace qo

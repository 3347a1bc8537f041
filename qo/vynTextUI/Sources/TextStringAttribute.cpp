#include "vynTextUI/TextStringAttribute.h"

#include "vynTextUI/TextViewAttribute.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKitQt/NSLayoutManager.h"

namespace qo {

TextStringAttribute TextStringAttribute::backgroundColor(const QORTextRange& range, NSColor::Ptr color)
{
    return attribute(range, NSBackgroundColorAttributeName, std::move(color));
}

TextStringAttribute TextStringAttribute::underlineColor(const QORTextRange& range, NSColor::Ptr color)
{
    return attribute(range, NSUnderlineColorAttributeName, std::move(color));
}

TextStringAttribute TextStringAttribute::underlineStyle(const QORTextRange& range, NSInteger style)
{
    return attribute(range, NSUnderlineStyleAttributeName, style);
}

TextStringAttribute TextStringAttribute::tooltip(const QORTextRange& range, const std::string& text)
{
    return attribute(range, NSToolTipAttributeName, NSString(text));
}

TextStringAttribute TextStringAttribute::attribute(const QORTextRange& range, const NSAttributedString::Key& key, Any value)
{
    return {range, Attributes{{key, std::move(value)}}};
}

std::optional<NSRange> TextStringAttribute::nsRange(const NSString& string) const
{
    if (range.mode == QORTextMode::utf16) {
        NSRange units(range.lowerBound, range.length());
        if (!TextViewAttribute::fits(units, string.length())) return std::nullopt;
        return units;
    }
    // Other modes go through the string's positions, which must exist.
    if (range.lowerBound < 0 || range.upperBound < range.lowerBound || range.upperBound > range.mode.length(string))
        return std::nullopt;
    return range.nsRange(string);
}

void TextStringAttribute::applyTo(NSMutableAttributedString& string) const
{
    if (auto units = nsRange(string.string())) string.addAttributes(value, *units);
}

void TextStringAttribute::applyTemporaryTo(NSLayoutManager& layoutManager) const
{
    NSTextStorage* storage = layoutManager.textStorage();
    if (!storage) return;
    if (auto units = nsRange(storage->string())) layoutManager.addTemporaryAttributes(value, *units);
}

}  // namespace qo

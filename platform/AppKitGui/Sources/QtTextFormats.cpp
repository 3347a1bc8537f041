/*
 * Reads typed values out of attributed string attributes and turns attribute runs into Qt format
 * ranges. The readers treat a missing value and one of the wrong type alike, so callers need no
 * checks of their own; the format itself is left to the caller's function.
 */
#include "AppKitGui/QtTextFormats.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKit/NSColor.h"
#include "AppKitGui/QtConversions.h"

#include <algorithm>

std::optional<QColor> colorAttribute(const NSAttributedString::Attributes& attributes, const NSAttributedString::Key& key)
{
    const Any* value = attributes.find(key);
    auto color = value ? value->as<NSColor::Ptr>() : std::nullopt;
    // Two things are checked: that the value is a colour pointer at all, and that the pointer is
    // not null.
    if (!color || !*color) return std::nullopt;
    auto cg = (*color)->cgColor();
    return cg ? std::optional<QColor>(toQColor(*cg)) : std::nullopt;
}

NSFont fontAttribute(const NSAttributedString::Attributes& attributes, const NSFont& fallback)
{
    const Any* value = attributes.find(NSFontAttributeName);
    auto font = value ? value->as<NSFont>() : std::nullopt;
    return font ? *font : fallback;
}

std::shared_ptr<NSParagraphStyle> paragraphStyleAttribute(const NSAttributedString::Attributes& attributes)
{
    const Any* value = attributes.find(NSParagraphStyleAttributeName);
    if (!value) return nullptr;
    if (auto style = value->as<std::shared_ptr<NSParagraphStyle>>()) return *style;
    // A mutable style is stored under its own pointer type, so it is asked for separately; it
    // converts to the base type on return.
    if (auto style = value->as<std::shared_ptr<NSMutableParagraphStyle>>()) return *style;
    return nullptr;
}

long underlineStyleAttribute(const NSAttributedString::Attributes& attributes)
{
    const Any* value = attributes.find(NSUnderlineStyleAttributeName);
    if (!value) return 0;
    return long(value->intValue().value_or(0));
}

QList<QTextLayout::FormatRange> formatRanges(const NSAttributedString& string, const FormatMaker& format)
{
    QList<QTextLayout::FormatRange> ranges;
    // The stop flag is left untouched, so the runs are visited to the end of the string and their
    // ranges are appended in the order they come.
    string.enumerateAttributesInRange({0, string.length()}, [&](const NSAttributedString::Attributes& attributes,
                                                                 NSRange range, bool&) {
        QTextLayout::FormatRange formatRange;
        formatRange.start = int(range.location);
        formatRange.length = int(range.length);
        formatRange.format = format(attributes, range);
        ranges.append(formatRange);
    });
    return ranges;
}

/*
 * Edits a shared mutable attributed string in place and, beside that, reads runs from attributed
 * strings and searches for a font size that fits one line. The setters funnel into two calls:
 * those that add an attribute keep what is there, while those that set one replace the whole
 * attribute dictionary of the range. Offsets are UTF-16 units of the current text, so an edit that
 * changes the length makes ranges computed earlier stale.
 */
#include "vynFoundationExtensions/QORMutableAttributedString.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKit/NSStringDrawing.h"
#include "vynFoundationExtensions/StringAsRange.h"

#include <cmath>
#include <limits>

namespace qo {

namespace {

NSRange orWhole(const std::optional<NSRange>& range, const NSAttributedString& string) {
    return range.value_or(NSRange{0, string.length()});
}

// Turns a lower and upper bound into a location and a length; only the UTF-16 part of each
// position is read.
NSRange utf16Range(const NSString::IndexRange& range) {
    return {range.lowerBound.utf16, range.upperBound.utf16 - range.lowerBound.utf16};
}

}  // namespace

void QORMutableAttributedString::Main::setString(const NSString& string) const {
    instance()->replaceCharactersInRange({0, instance()->length()}, string);
}

void QORMutableAttributedString::Main::resetAttributes(std::optional<NSRange> range) const {
    instance()->setAttributes({}, orWhole(range, *instance()));
}

void QORMutableAttributedString::Main::addAttributesToSpansEnclosedBy(const NSString& delimiter,
                                                                      const Attributes& attributes) const {
    NSString text = instance()->string();
    std::vector<NSRange> spans;
    // All spans are collected before the first edit, because their offsets hold only for the text
    // as it was searched.
    for (const auto& span : asRange(text).rangesEnclosedBy(delimiter, StringAsRange::SearchDirection::forward))
        spans.push_back(utf16Range(span));
    // Attributes go on while the offsets still match the text; the deletions below shift them.
    for (const auto& span : spans) instance()->addAttributes(attributes, span);
    // The 2j delimiters of the earlier spans are gone by the time span j loses its own.
    NSInteger removed = 0;
    // With "*" as delimiter, "*a* b *c*" has the spans {1,1} and {7,1}. The first round deletes
    // index 0 and then 1; the second, with `removed` at 2, deletes 4 and then 5, leaving "a b c".
    // The spans must be in ascending order for this count to hold, hence the forward search above.
    for (const auto& span : spans) {
        instance()->replaceCharactersInRange({span.location - 1 - removed, 1}, NSString());
        // The closing delimiter stood at NSMaxRange(span); the extra 1 accounts for the opening
        // one deleted just before.
        instance()->replaceCharactersInRange({NSMaxRange(span) - 1 - removed, 1}, NSString());
        removed += 2;
    }
}

// The result holds the same string object, so its edits show through this one too.
QORMutableAttributedString::Composable QORMutableAttributedString::Main::composable() const {
    return Composable(instance());
}

void QORMutableAttributedString::Composable::addAttribute(const NSAttributedString::Key& name, const Any& value,
                                                          std::optional<NSRange> range) const {
    instance()->addAttribute(name, value, orWhole(range, *instance()));
}

void QORMutableAttributedString::Composable::setAttribute(const NSAttributedString::Key& name, const Any& value,
                                                          std::optional<NSRange> range) const {
    instance()->setAttributes({{name, value}}, orWhole(range, *instance()));
}

// Goes through setAttribute, so colours, underlines and paragraph style in the range are lost;
// setFont keeps them.
void QORMutableAttributedString::Composable::replaceAttributesWithFont(const NSFont& font,
                                                                       std::optional<NSRange> range) const {
    setAttribute(NSFontAttributeName, font, range);
}

void QORMutableAttributedString::Composable::setParagraphStyle(std::shared_ptr<NSParagraphStyle> style,
                                                               std::optional<NSRange> range) const {
    addAttribute(NSParagraphStyleAttributeName, std::move(style), range);
}

void QORMutableAttributedString::Composable::setFont(const NSFont& font, std::optional<NSRange> range) const {
    addAttribute(NSFontAttributeName, font, range);
}

void QORMutableAttributedString::Composable::setForegroundColor(std::shared_ptr<NSColor> color,
                                                                std::optional<NSRange> range) const {
    addAttribute(NSForegroundColorAttributeName, std::move(color), range);
}

void QORMutableAttributedString::Composable::setBackgroundColor(std::shared_ptr<NSColor> color,
                                                                std::optional<NSRange> range) const {
    addAttribute(NSBackgroundColorAttributeName, std::move(color), range);
}

void QORMutableAttributedString::Composable::setUnderlineStyle(NSInteger style, std::optional<NSRange> range) const {
    addAttribute(NSUnderlineStyleAttributeName, style, range);
}

void QORMutableAttributedString::Composable::setUnderlineColor(std::shared_ptr<NSColor> color,
                                                               std::optional<NSRange> range) const {
    addAttribute(NSUnderlineColorAttributeName, std::move(color), range);
}

void QORMutableAttributedString::Composable::append(const NSString& string) const {
    instance()->appendAttributedString(NSAttributedString(string));
}

void QORMutableAttributedString::Composable::append(const NSString& string, const NSFont& font) const {
    instance()->appendAttributedString(NSAttributedString(string, {{NSFontAttributeName, font}}));
}

std::vector<AttributeRun> attributeRuns(const NSAttributedString& string) {
    std::vector<AttributeRun> runs;
    const NSString& text = string.string();
    string.enumerateAttributesInRange({0, string.length()}, [&](const auto& attributes, NSRange range, bool&) {
        NSString::Index lower{range.location, 0}, upper{NSMaxRange(range), 0};
        // A run can begin or end inside a character, for instance when the attributes change
        // between an "e" and a combining accent after it. Both runs that meet there are dropped,
        // so the results may leave gaps in the text.
        if (!text.isBoundary(lower, NSString::View::characters) || !text.isBoundary(upper, NSString::View::characters))
            return;
        runs.push_back({{lower, upper}, attributes});
    });
    return runs;
}

std::shared_ptr<NSMutableAttributedString> mutableAttributedString(const NSAttributedString& string) {
    return std::make_shared<NSMutableAttributedString>(string);
}

CGFloat fittingFontSize(const NSAttributedString& string, const NSFont& font, CGFloat width, CGFloat minimumSize,
                        CGFloat maximumSize) {
    // Tested before the limits are compared, so a width of 0 gives the minimum even when the
    // maximum is smaller.
    if (width == 0) return minimumSize;
    auto copy = mutableAttributedString(string);
    if (maximumSize < minimumSize) return maximumSize;
    CGFloat size = maximumSize;
    while (true) {
        NSFont sized = font.fontWithSize(size);
        // Replacing all attributes on the copy makes the measurement depend on this font alone,
        // and the caller's string stays as it was.
        copy->setAttributes({{NSFontAttributeName, sized}}, {0, copy->length()});
        // The height is left unbounded so that wrapping at `width` shows up as a taller box, which
        // is the sign of a second line.
        CGRect measured = boundingRectWithSize(*copy, CGSize{width, std::numeric_limits<CGFloat>::max()},
                                               NSStringDrawingOptions::usesLineFragmentOrigin);
        // Descenders are normally negative, so the absolute value is needed to add the part below
        // the baseline.
        CGFloat oneLine = sized.ascender() + std::abs(sized.descender()) + sized.leading();
        if (measured.size.height <= oneLine) break;
        // Stops before a step would pass the minimum, so the result may still not fit. From 12
        // with a minimum of 11.5 the sizes tried are 12, 11.8 and 11.6; 11.4 would be too small,
        // and 11.6 is returned.
        if (size - 0.2 < minimumSize) break;
        size -= 0.2;
    }
    return size;
}

}  // namespace qo

/*
 * Draws a dotted underline in three steps: it measures the box of the glyphs, picks a colour and
 * strokes a dashed line along the bottom of the box. The colour from the delegate wins over the
 * stored one, and black stands in when there is neither. Font and colour are looked up at the
 * start of the range and hold for all of it. The lookup and the stroke are virtual, so a subclass
 * can replace either one.
 */
#include "vynText/QORCustomUnderlineLayoutManager.h"

#include "vynText/QORCustomUnderlineStyle.h"
#include "vynText/QORLayoutManager.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKit/NSBezierPath.h"
#include "AppKit/NSGraphicsContext.h"
#include "vynFoundationTypes/TextKitLog.h"
#include "vynRuntime/Assertion.h"

namespace qo {

namespace {

// Zero-length dashes with round caps: dots as wide as the line, this far apart from centre to centre.
constexpr CGFloat dotSpacing = 3.75;
// How far the line is moved up and shortened at each end.
constexpr CGFloat dotInset = 1.25;

NSColor::Ptr colorValue(const Any* value)
{
    // A missing value and a value of another type both come out as null.
    auto color = value ? value->as<NSColor::Ptr>() : std::nullopt;
    return color ? *color : nullptr;
}

}  // namespace

QORCustomUnderlineLayoutManager::QORCustomUnderlineLayoutManager() : lineWidth(2.5), underlineOffset(1.0) {}

QORCustomUnderlineLayoutManager::~QORCustomUnderlineLayoutManager() { textKitLog()->traceDeinit(); }

void QORCustomUnderlineLayoutManager::drawUnderlineForGlyphRange(NSRange glyphRange, long underlineType,
                                                                 CGFloat baselineOffset, CGRect lineFragmentRect,
                                                                 NSRange lineFragmentGlyphRange, CGPoint containerOrigin)
{
    // Compared as a whole number, not as a bit mask, so 17 combined with a pattern bit goes to the
    // platform.
    if (underlineType != QORCustomUnderlineStyle::dotted) {
        NSLayoutManager::drawUnderlineForGlyphRange(glyphRange, underlineType, baselineOffset, lineFragmentRect,
                                                    lineFragmentGlyphRange, containerOrigin);
        return;
    }
    NSTextContainer* container = textContainerForGlyphAtIndex(glyphRange.location);
    NSTextStorage* storage = textStorage();
    // Also ends the call for a glyph past the text, before its attributes are read.
    if (!container || !storage) return;
    CGRect rect = boundingRectForGlyphRange(glyphRange, *container).offsetBy(containerOrigin.x, containerOrigin.y);
    NSInteger index = glyphRange.location;
    const NSAttributedString::Attributes& stored = storage->attributesAtIndex(index);
    const Any* fontValue = stored.find(NSFontAttributeName);
    // Only the height changes and the top stays, so the dots move to the bottom of a line of this
    // font.
    if (auto font = fontValue ? fontValue->as<NSFont>() : std::nullopt) rect.size.height = defaultLineHeightForFont(*font);

    NSColor::Ptr color = underlineColorAtCharacterIndex(index);
    if (!color) color = colorValue(stored.find(NSUnderlineColorAttributeName));
    if (!color) {
        Assertion::shouldNeverHappen();
        color = NSColor::blackColor();
    }
    drawDottedUnderline(*color, rect);
}

NSColor::Ptr QORCustomUnderlineLayoutManager::underlineColorAtCharacterIndex(NSInteger charIndex)
{
    auto temporary = QORLayoutManager(*this).temporaryAttributesAtCharacterIndex(charIndex);
    if (temporary.attributes.empty()) return nullptr;
    NSGraphicsContext* context = NSGraphicsContext::currentContext();
    // Drawing without a current context counts as not being on the screen.
    bool toScreen = context && context->isDrawingToScreen();
    NSLayoutManagerDelegate* delegate = this->delegate();
    if (!delegate) return nullptr;
    auto translated = delegate->layoutManagerShouldUseTemporaryAttributes(*this, temporary.attributes, toScreen,
                                                                          charIndex, &temporary.effectiveRange);
    // Null here sends the caller on to the stored colour.
    return translated ? colorValue(translated->find(NSUnderlineColorAttributeName)) : nullptr;
}

void QORCustomUnderlineLayoutManager::drawDottedUnderline(const NSColor& color, CGRect rect) const
{
    // For a box from x 0 to 42 with its bottom at 15, the line runs from 1.25 to 40.75 at 15 -
    // 1.25 + 1 = 14.75. The round caps reach 1.25 beyond each end, so the dots stay within the
    // width of the box.
    rect = rect.offsetBy(0, -dotInset).insetBy(dotInset, 0);
    // Narrower than one dot.
    if (rect.isNull()) return;
    color.setStroke();
    auto path = NSBezierPath::bezierPath();
    path->setLineWidth(lineWidth);
    path->setLineCapStyle(NSLineCapStyle::round);
    // Dots 2.5 wide at 3.75 from centre to centre leave gaps of 1.25.
    path->setLineDash({0, dotSpacing}, 0);
    path->moveToPoint(CGPoint(rect.minX(), rect.maxY() + underlineOffset));
    path->lineToPoint(CGPoint(rect.maxX(), rect.maxY() + underlineOffset));
    path->stroke();
}

}  // namespace qo

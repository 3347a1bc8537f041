/*
 * Lays out one paragraph with a QTextLayout and draws it. The work is in layout(): it styles the
 * text without its separator, breaks it into lines, makes a line fragment for each and records
 * height, width and state, which the other methods read. The layout manager calls it with the
 * container's width and padding, and may do so again on the same object. No position is stored
 * here: the range comes from the element and the top from the layout manager at each call.
 */
#include "TextKit/NSTextLayoutFragment.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKit/NSFont.h"
#include "AppKitGui/QtCGContext.h"
#include "AppKitGui/QtConversions.h"
#include "AppKitGui/QtTextFormats.h"
#include "TextKit/NSTextLayoutManager.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

NSTextLayoutFragment::NSTextLayoutFragment(std::shared_ptr<NSTextParagraph> textElement, std::optional<NSTextRange>)
    : element_(std::move(textElement))
{
}

NSTextLayoutFragment::~NSTextLayoutFragment() = default;

// Read from the element at each call, so it follows the paragraph when an earlier edit moves it.
// Without an element or range it falls back to location 0.
NSTextRange NSTextLayoutFragment::rangeInElement() const
{
    return element_ && element_->elementRange() ? *element_->elementRange() : NSTextRange(NSTextLocation(0));
}

CGRect NSTextLayoutFragment::layoutFragmentFrame() const
{
    CGFloat top = layoutManager_ ? layoutManager_->topOfLayoutFragment(*this) : 0;
    return CGRect(0, top, width_, height_);
}

CGRect NSTextLayoutFragment::renderingSurfaceBounds() const
{
    CGFloat right = width_;
    for (const auto& line : lines_) right = std::max(right, line->typographicBounds().maxX());
    return CGRect(0, 0, right, height_);
}

// The old lines and QTextLayout stay in place until the next layout(); the manager goes back to an
// estimated height.
void NSTextLayoutFragment::invalidateLayout()
{
    state_ = NSTextLayoutFragmentState::none;
    if (layoutManager_) layoutManager_->layoutFragmentInvalidated(*this);
}

void NSTextLayoutFragment::layout(const LayoutParameters& parameters)
{
    const NSAttributedString& paragraph = element_->attributedString();
    NSInteger separator = element_->separatorLength();
    // The separator is at the end, so offsets in the shortened text are also offsets in the
    // paragraph.
    content_ = attributedSubstring(paragraph, {0, paragraph.length() - separator});
    const NSFont fallback = parameters.defaultFont ? *parameters.defaultFont : NSFont::systemFontOfSize(12);

    auto layout = std::make_shared<QTextLayout>(toQString(content_.string()));
    // Taken from the whole paragraph, not from content_, so that a paragraph holding only a
    // separator still gets its line height from that separator's font.
    NSFont first = paragraph.length() > 0 ? fontAttribute(paragraph.attributesAtIndex(0), fallback) : fallback;
    layout->setFont(toQFont(first));
    layout->setFormats(formatRanges(content_, [&](const NSAttributedString::Attributes& attributes, NSRange) {
        QTextCharFormat format;
        format.setFont(toQFont(fontAttribute(attributes, fallback)));
        format.setForeground(colorAttribute(attributes, NSForegroundColorAttributeName).value_or(QColor(Qt::black)));
        if (auto background = colorAttribute(attributes, NSBackgroundColorAttributeName)) format.setBackground(*background);
        return format;
    }));
    QTextOption option;
    option.setWrapMode(parameters.width > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->setCursorMoveStyle(Qt::VisualMoveStyle);

    lines_.clear();
    qreal y = 0;
    // Padding is taken off both sides: width 100 with padding 5 leaves lines of 90.
    const qreal lineWidth = parameters.width > 0 ? std::max<qreal>(1, parameters.width - 2 * parameters.padding) : 1e7;
    // The paragraph's style is that of its first character; its head indent moves the lines after the first.
    const auto style = paragraph.length() > 0 ? paragraphStyleAttribute(paragraph.attributesAtIndex(0)) : nullptr;
    const qreal headIndent = style ? std::max<qreal>(0, style->headIndent()) : 0;
    layout->beginLayout();
    for (int index = 0;; ++index) {
        QTextLine line = layout->createLine();
        if (!line.isValid()) break;
        const qreal indent = index > 0 ? headIndent : 0;
        // The indent narrows the line by as much as it moves it, so the right edge stays put: with
        // 90, padding 5 and indent 20, later lines run from 25 to 95.
        line.setLineWidth(std::max<qreal>(1, lineWidth - indent));
        line.setPosition(QPointF(parameters.padding + indent, y));
        y += line.height();
    }
    layout->endLayout();
    // An empty paragraph still has one line, as high as its font.
    for (int i = 0; i < layout->lineCount(); ++i) {
        QTextLine line = layout->lineAt(i);
        NSRange range{line.textStart(), line.textLength()};
        // The last line takes in the separator that QTextLayout never saw: for "abc\n" its range
        // grows from 3 units to 4.
        if (i + 1 == layout->lineCount()) range.length = paragraph.length() - range.location;
        CGRect bounds(line.x(), line.y(), line.naturalTextWidth(), line.height());
        lines_.push_back(std::make_shared<NSTextLineFragment>(layout, i, paragraph, range, bounds, line.ascent()));
    }
    // This line is not in the QTextLayout, hence index -1. It holds no characters, sits below the
    // others and is as high as the font of the separator before it.
    if (parameters.extraLineFragment && separator > 0) {
        QFontMetricsF metrics(toQFont(paragraph.length() > 0 ? fontAttribute(paragraph.attributesAtIndex(paragraph.length() - 1), fallback) : fallback));
        CGRect bounds(parameters.padding, y, 0, metrics.height());
        lines_.push_back(std::make_shared<NSTextLineFragment>(layout, -1, paragraph, NSRange{paragraph.length(), 0}, bounds,
                                                              metrics.ascent()));
        y += metrics.height();
    }
    layout_ = std::move(layout);
    height_ = y;
    // Must be zeroed first: renderingSurfaceBounds() takes the maximum with width_, so a wider
    // earlier layout would otherwise persist.
    width_ = 0;
    width_ = parameters.width > 0 ? parameters.width : renderingSurfaceBounds().width();
    state_ = NSTextLayoutFragmentState::layoutAvailable;
}

// Draws nothing in a context that is not a QtCGContext or before the first layout. The line
// positions already include padding and indent.
void NSTextLayoutFragment::drawAtPoint(CGPoint point, CGContext& context) const
{
    auto* qt = dynamic_cast<QtCGContext*>(&context);
    if (!qt || !layout_) return;
    qt->painter().save();
    qt->painter().setPen(Qt::black);
    layout_->draw(&qt->painter(), QPointF(point.x, point.y));
    qt->painter().restore();
}

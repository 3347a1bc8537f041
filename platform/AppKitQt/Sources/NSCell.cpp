/*
 * Keeps a control's value and look and paints them with Qt. The value, plain or attributed, comes
 * out as one attributed string, which is fitted to the width, laid out by a QTextLayout and
 * painted clipped to the cell. The setters here store the new state first and then go through
 * changed(), so a control that reads the cell back finds the new state. Measuring goes through the
 * same insets, displayed string and layout class as drawing a text field does, so a change to one
 * has to keep the other in step.
 */
#include "AppKitQt/NSCell.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKitQt/NSControl.h"
#include "AppKitQt/NSGraphicsContext.h"
#include "AppKitGui/QtConversions.h"
#include "AppKitGui/QtTextFormats.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <charconv>
#include <vector>
#include <cmath>

namespace {

// The text laid out in lines of a width, each run in its font and colours.
class LaidOutText {
public:
    LaidOutText(const NSAttributedString& string, CGFloat lineWidth, bool wraps, const NSFont& fallbackFont,
                const QColor& fallbackColor)
    {
        // An empty string leaves layout_ null and the size zero: draw() then paints nothing, and a
        // caller that needs a height must supply one.
        if (string.length() == 0) return;
        QString text = toQString(string.string());
        // QTextLayout breaks lines at the line separator, not at '\n'. One character replaces one,
        // so the attribute ranges still fit the text.
        text.replace(QChar('\n'), QChar::LineSeparator);
        const auto& firstAttributes = string.attributesAtIndex(0);
        // Backgrounds are gathered as a side effect of building the formats and left out of them,
        // so that draw() can fill them itself. A range at location 3 with length 4 is kept as 3 to
        // 7, the end excluded.
        auto formats = formatRanges(string, [&](const NSAttributedString::Attributes& attributes, NSRange range) {
            QTextCharFormat format;
            format.setFont(toQFont(fontAttribute(attributes, fallbackFont)));
            format.setForeground(colorAttribute(attributes, NSForegroundColorAttributeName).value_or(fallbackColor));
            if (auto background = colorAttribute(attributes, NSBackgroundColorAttributeName))
                backgrounds_.push_back({int(range.location), int(NSMaxRange(range)), *background});
            return format;
        });
        layout_ = std::make_unique<QTextLayout>(text, toQFont(fontAttribute(firstAttributes, fallbackFont)));
        layout_->setFormats(formats);
        QTextOption option;
        // The paragraph style of the first character sets the alignment of the whole text.
        auto style = paragraphStyleAttribute(firstAttributes);
        option.setAlignment(toQtAlignment(style ? style->alignment() : NSTextAlignment::natural));
        // When wrapping, a word is broken inside only if it is too long for a line of its own.
        option.setWrapMode(wraps ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        layout_->setTextOption(option);
        layout_->beginLayout();
        qreal y = 0;
        while (true) {
            QTextLine line = layout_->createLine();
            if (!line.isValid()) break;
            line.setLineWidth(lineWidth);
            line.setPosition(QPointF(0, y));
            y += line.height();
            // The natural width is what the text takes up, not the width offered, so a line
            // offered 1e6 still reports its real width.
            size_.setWidth(std::max(size_.width(), line.naturalTextWidth()));
        }
        layout_->endLayout();
        size_.setHeight(y);
    }

    // The widest line's width and the lines' height.
    QSizeF size() const { return size_; }

    // From the origin, clipped to the clip rectangle.
    void draw(QPainter& painter, QPointF origin, const QRectF& clip) const
    {
        if (!layout_) return;
        painter.save();
        // The clip narrows one already set on the painter; save and restore keep it from reaching
        // later drawing.
        painter.setClipRect(clip, Qt::IntersectClip);
        // Backgrounds are filled here, at the lines' own fractional places.
        for (int i = 0; i < layout_->lineCount(); ++i) {
            QTextLine line = layout_->lineAt(i);
            int lineStart = line.textStart(), lineEnd = line.textStart() + line.textLength();
            for (const Background& background : backgrounds_) {
                // The part of the background on this line: a background from 5 to 20 on a line
                // from 0 to 12 gives 5 to 12. With no overlap, from reaches or passes to.
                int from = std::max(background.start, lineStart), to = std::min(background.end, lineEnd);
                if (from >= to) continue;
                // In right-to-left text the later position lies further left, hence the minimum
                // and the absolute width below.
                qreal left = line.cursorToX(from), right = line.cursorToX(to);
                painter.fillRect(QRectF(origin.x() + std::min(left, right), origin.y() + line.y(), std::abs(right - left),
                                        line.height()),
                                 background.color);
            }
        }
        // The text goes on after the backgrounds, or they would cover it.
        layout_->draw(&painter, origin);
        painter.restore();
    }

private:
    struct Background {
        int start, end;
        QColor color;
    };

    std::unique_ptr<QTextLayout> layout_;
    std::vector<Background> backgrounds_;
    QSizeF size_;
};

// Draws the text from the rectangle's top left, clipped to the rectangle's width and the cell's frame.
void drawString(QPainter& painter, const NSAttributedString& string, const CGRect& rect, const CGRect& cellFrame,
                bool wraps, const NSFont& fallbackFont, const QColor& fallbackColor)
{
    if (rect.size.width <= 0 || rect.size.height <= 0) return;
    LaidOutText text(string, rect.size.width, wraps, fallbackFont, fallbackColor);
    // The clip takes its sides from the drawing rectangle but its top and bottom from the cell
    // frame, so text taller than the drawing rectangle may still show in the vertical insets.
    text.draw(painter, QPointF(rect.origin.x, rect.origin.y),
              QRectF(rect.minX(), cellFrame.minY(), rect.size.width, cellFrame.size.height));
}

// Fills the frame in the current context; nothing for no colour.
void fill(const CGRect& frame, const NSColor::Ptr& color)
{
    // A colour may have no CGColor; that paints nothing, as no colour does.
    auto cg = color ? color->cgColor() : std::nullopt;
    if (cg) currentPainter().fillRect(QRectF(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height), toQColor(*cg));
}

} // namespace

Any NSCell::objectValue() const
{
    if (attributedValue_) return Any(attributedValue_->string().utf8());
    return value_;
}

void NSCell::setObjectValue(Any value)
{
    value_ = std::move(value);
    // An attributed value would win over value_ when read, so it has to go when a plain one is
    // set.
    attributedValue_.reset();
    changed();
}

std::string NSCell::stringForObjectValue(const Any& value)
{
    // The kinds are tried in turn: text, whole number, other number, boolean, and an empty string
    // for what is left. Booleans are kept out of the whole-number branch.
    if (const std::string* text = value.stringValue()) return *text;
    if (auto whole = value.intValue(); whole && value.kind() != Any::Kind::boolean) return std::to_string(*whole);
    if (auto number = value.doubleValue()) {
        // to_chars writes the shortest text that reads back as the same double, such as 0.1, which
        // fits well within 32 characters. It adds no terminating null, so the string is built from
        // both pointers.
        char buffer[32];
        auto end = std::to_chars(buffer, buffer + sizeof buffer, *number).ptr;
        return std::string(buffer, end);
    }
    if (auto flag = value.boolValue()) return *flag ? "1" : "0";
    return "";
}

NSAttributedString NSCell::attributedStringValue() const
{
    if (attributedValue_) return *attributedValue_;
    // The layout reads the alignment from the text's attributes and not from the cell, so it has
    // to travel in a paragraph style.
    auto style = std::make_shared<NSMutableParagraphStyle>();
    style->setAlignment(alignment_);
    return NSAttributedString(NSString(stringValue()), {{NSFontAttributeName, font()},
                                                        {NSForegroundColorAttributeName, textColorForDrawing()},
                                                        {NSParagraphStyleAttributeName, std::shared_ptr<NSParagraphStyle>(style)}});
}

void NSCell::setAttributedStringValue(NSAttributedString value)
{
    // The plain text is copied out before the next line moves the value away.
    value_ = Any(value.string().utf8());
    attributedValue_ = std::move(value);
    changed();
}

NSFont NSCell::font() const
{
    if (font_) return *font_;
    // Regular and large share the default size; small and mini have their own.
    switch (controlSize_) {
    case NSControlSize::small: return NSFont::systemFontOfSize(11);
    case NSControlSize::mini: return NSFont::systemFontOfSize(9);
    default: return NSFont::systemFontOfSize(NSFont::systemFontSize());
    }
}

void NSCell::setFont(std::optional<NSFont> font)
{
    font_ = std::move(font);
    changed();
}

void NSCell::setAlignment(NSTextAlignment alignment)
{
    alignment_ = alignment;
    changed();
}

void NSCell::setLineBreakMode(NSLineBreakMode mode)
{
    lineBreakMode_ = mode;
    changed();
}

void NSCell::setControlSize(NSControlSize size)
{
    // Unless a font is set, this also changes what font() returns, and with it the drawn and
    // measured size.
    controlSize_ = size;
    changed();
}

void NSCell::changed()
{
    // A cell that no control has taken changes silently.
    if (control_) control_->cellDidChange();
}

void NSCell::drawWithFrame(const CGRect& cellFrame, NSView& controlView) { drawInteriorWithFrame(cellFrame, controlView); }

void NSCell::drawInteriorWithFrame(const CGRect& cellFrame, NSView&)
{
    CGRect rect = drawingRectForBounds(cellFrame);
    auto color = textColorForDrawing()->cgColor();
    // The base cell does not wrap: text too wide for the rectangle is cut by the clip. The colour
    // passed last serves runs that have no foreground attribute of their own.
    drawString(currentPainter(), attributedStringValue(), rect, cellFrame, false, font(), color ? toQColor(*color) : QColor(Qt::black));
}

void NSButtonCell::setBackgroundColor(NSColor::Ptr color)
{
    backgroundColor_ = std::move(color);
    changed();
}

void NSButtonCell::drawWithFrame(const CGRect& cellFrame, NSView&)
{
    // The title and image are the button widget's; the cell paints what lies behind them.
    fill(cellFrame, backgroundColor_);
}

void NSTextFieldCell::setTextColor(NSColor::Ptr color)
{
    textColor_ = std::move(color);
    changed();
}

void NSTextFieldCell::setBackgroundColor(NSColor::Ptr color)
{
    backgroundColor_ = std::move(color);
    changed();
}

void NSTextFieldCell::setDrawsBackground(bool draws)
{
    drawsBackground_ = draws;
    changed();
}

void NSTextFieldCell::setBezeled(bool bezeled)
{
    bezeled_ = bezeled;
    changed();
}

void NSTextFieldCell::setPlaceholderString(std::optional<std::string> placeholder)
{
    placeholder_ = std::move(placeholder);
    changed();
}

void NSTextFieldCell::setMaximumNumberOfLines(long lines)
{
    maximumNumberOfLines_ = lines;
    changed();
}

bool NSTextFieldCell::wraps() const
{
    NSLineBreakMode mode = lineBreakMode();
    // The limit is compared with 1 alone, so 0 and 3 both allow wrapping. The truncating modes do
    // not wrap whatever the limit.
    return maximumNumberOfLines_ != 1 && (mode == NSLineBreakMode::byWordWrapping || mode == NSLineBreakMode::byCharWrapping);
}

NSAttributedString NSTextFieldCell::fittedString(const NSAttributedString& string, CGFloat width) const
{
    Qt::TextElideMode mode;
    switch (lineBreakMode()) {
    case NSLineBreakMode::byTruncatingHead: mode = Qt::ElideLeft; break;
    case NSLineBreakMode::byTruncatingMiddle: mode = Qt::ElideMiddle; break;
    case NSLineBreakMode::byTruncatingTail: mode = Qt::ElideRight; break;
    default: return string;
    }
    if (string.length() == 0) return string;
    const auto& attributes = string.attributesAtIndex(0);
    // The whole text is measured in the font of its first character, also when later runs have
    // other fonts.
    QFontMetricsF metrics(toQFont(fontAttribute(attributes, font())));
    QString text = toQString(string.string());
    QString elided = metrics.elidedText(text, mode, width);
    // Text that fits goes back as it came, which keeps the attributes of its separate runs.
    if (elided == text) return string;
    // A truncated text is drawn in the attributes of its start.
    return NSAttributedString(NSString(elided.toStdString()), attributes);
}

CGRect NSTextFieldCell::drawingRectForBounds(const CGRect& rect) const
{
    // A 100 by 20 rectangle becomes 94 by 14 with a bezel and 96 by 20 without.
    return bezeled_ ? rect.insetBy(3, 3) : rect.insetBy(2, 0);
}

void NSTextFieldCell::drawWithFrame(const CGRect& cellFrame, NSView& controlView)
{
    if (drawsBackground_) fill(cellFrame, backgroundColor_);
    drawInteriorWithFrame(cellFrame, controlView);
}

NSAttributedString NSTextFieldCell::displayedStringForWidth(CGFloat width) const
{
    // This call is virtual, so a secure cell supplies bullets here and its real text goes no
    // further. The placeholder steps in only when the result is empty.
    NSAttributedString text = attributedStringForDrawing();
    if (text.length() == 0 && placeholder_)
        text = NSAttributedString(NSString(*placeholder_),
                                  {{NSFontAttributeName, font()}, {NSForegroundColorAttributeName, NSColor::grayColor()}});
    return wraps() ? text : fittedString(text, width);
}

void NSTextFieldCell::drawInteriorWithFrame(const CGRect& cellFrame, NSView&)
{
    CGRect rect = drawingRectForBounds(cellFrame);
    auto color = textColorForDrawing()->cgColor();
    // The string is fitted to the width inside the insets, so an ellipsis lands within the clip.
    drawString(currentPainter(), displayedStringForWidth(rect.size.width), rect, cellFrame, wraps(), font(),
               color ? toQColor(*color) : QColor(Qt::black));
}

NSAttributedString NSSecureTextFieldCell::attributedStringForDrawing() const
{
    NSAttributedString value = attributedStringValue();
    // Attributes are read at index 0 below, which needs at least one character. An empty value
    // also lets the placeholder show.
    if (value.length() == 0) return value;
    std::string bullets;
    for (NSInteger i = 0; i < value.length(); ++i) bullets += "\u2022";
    return NSAttributedString(NSString(bullets), value.attributesAtIndex(0));
}

CGSize NSTextFieldCell::cellSizeForBounds(const CGRect& bounds) const
{
    // The insets are found by trying a 100 by 100 rectangle, so they follow drawingRectForBounds:
    // a bezel leaves 94 by 94, making dx and dy 6; without one they are 4 and 0.
    CGRect inner = drawingRectForBounds(CGRect(0, 0, 100, 100));
    CGFloat dx = 100 - inner.size.width, dy = 100 - inner.size.height;
    // The width is large enough that ordinary text is not truncated before it is measured.
    NSAttributedString text = displayedStringForWidth(1e6);
    // Bounds no wider than the insets leave no room for a line, so the text is then measured
    // unwrapped.
    bool wrapping = wraps() && bounds.size.width > dx;
    LaidOutText laidOut(text, wrapping ? bounds.size.width - dx : 1e6, wrapping, font(), QColor(Qt::black));
    QSizeF size = laidOut.size();
    // Empty text has no lines, so a line of the cell's font gives the height and an empty field
    // does not collapse.
    if (text.length() == 0) size.setHeight(QFontMetricsF(toQFont(font())).height());
    // Rounded up so that a fraction does not cut the text: a width of 41.2 with insets of 6 gives
    // 48.
    return {std::ceil(size.width() + dx), std::ceil(size.height() + dy)};
}

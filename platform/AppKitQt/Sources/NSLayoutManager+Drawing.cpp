// The drawing of NSLayoutManager: the attributes text is drawn with, the runs of a range, and the text,
// selection and underlines in a rectangle of the document.

#include "AppKitQt/NSLayoutManager_p.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKitGui/QtConversions.h"
#include "AppKitGui/QtTextFormats.h"
#include "AppKitQt/NSGraphicsContext.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextDocument>

#include <algorithm>
#include <limits>

NSAttributedString::Attributes NSLayoutManager::drawingAttributesAtCharacterIndex(NSInteger charIndex,
                                                                                 bool drawingToScreen) const
{
    if (!storage_ || charIndex < 0 || charIndex >= storage_->length()) return {};
    Attributes attributes = storage_->attributesAtIndex(charIndex);
    NSRange run;
    Attributes temporary = temporaryAttributesAtCharacterIndex(charIndex, &run);
    if (temporary.empty()) return attributes;
    NSLayoutManagerDelegate* delegate = delegate_.get();
    auto translated = delegate ? delegate->layoutManagerShouldUseTemporaryAttributes(
                                     const_cast<NSLayoutManager&>(*this), temporary, drawingToScreen, charIndex, &run)
                               : std::optional<Attributes>(temporary);
    if (translated)
        for (const auto& [key, value] : *translated) attributes.updateValue(value, key);
    return attributes;
}

std::pair<int, int> NSLayoutManager::blocksInDocumentRect(const QRectF& rect) const
{
    if (auto blocks = laidOutBlocksInBand(rect.top(), rect.bottom())) return *blocks;
    auto* layout = document_->documentLayout();
    int from = std::max(0, layout->hitTest(rect.topLeft(), Qt::FuzzyHit));
    return {from, std::max(from, layout->hitTest(rect.bottomRight(), Qt::FuzzyHit))};
}

std::vector<NSLayoutManager::Line> NSLayoutManager::linesInDocumentRect(const QRectF& rect) const
{
    if (!storage_ || numberOfGlyphs() == 0) return {};
    const auto [from, to] = blocksInDocumentRect(rect);
    auto lines = linesInDocumentRange(from, to);
    std::erase_if(lines, [&](const Line& line) { return line.rect.bottom() < rect.top() || line.rect.top() > rect.bottom(); });
    return lines;
}

void NSLayoutManager::enumerateDrawingRuns(NSRange range, bool drawingToScreen,
                                           const std::function<void(NSRange run, const Attributes& attributes)>& block) const
{
    const NSInteger end = std::min(NSMaxRange(range), storage_ ? storage_->length() : 0);
    for (NSInteger index = range.location; index < end;) {
        NSRange stored, temporary;
        storage_->attributesAtIndex(index, &stored);
        temporaryAttributesAtCharacterIndex(index, &temporary);
        const NSInteger next = std::max(std::min({NSMaxRange(stored), NSMaxRange(temporary), end}), index + 1);
        block({index, next - index}, drawingAttributesAtCharacterIndex(index, drawingToScreen));
        index = next;
    }
}

namespace {

// The parts of the run outside the excluded range.
template <class Part>
void outside(NSRange run, NSRange excluded, Part part)
{
    if (excluded.length == 0 || NSMaxRange(excluded) <= run.location || excluded.location >= NSMaxRange(run)) return part(run);
    if (excluded.location > run.location) part({run.location, excluded.location - run.location});
    if (NSMaxRange(excluded) < NSMaxRange(run)) part({NSMaxRange(excluded), NSMaxRange(run) - NSMaxRange(excluded)});
}

}  // namespace

void NSLayoutManager::drawTextInDocumentRect(const QRectF& rect, bool drawingToScreen, NSRange selection,
                                             const QColor* selectionTextColour)
{
    if (!NSGraphicsContext::currentContext()) return;
    QPainter& painter = currentPainter();
    const auto lines = linesInDocumentRect(rect);
    const int selectionFrom = documentPosition(selection.location), selectionTo = documentPosition(NSMaxRange(selection));
    // Qt draws the selection's background, and keeps the drawing of the text around it out of it: the selected
    // parts of a block's lines, as aligned rectangles where the selection starts or ends within a line. Its text,
    // in a colour of its own, is drawn here, as Qt would: inside them.
    auto selectedParts = [&](const QTextBlock& block) {
        QTextLayout* layout = block.layout();
        const QPointF origin = layout->position();
        QPainterPath selected;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const int from = block.position() + line.textStart();
            const int end = from + line.textLength() + (i + 1 == layout->lineCount() ? 1 : 0);
            if (selectionFrom >= end || selectionTo <= from) continue;
            const qreal top = origin.y() + line.y();
            if (selectionFrom <= from && selectionTo >= end) {
                selected.addRect(QRectF(origin.x() + line.naturalTextRect().x(), top, line.naturalTextWidth(), line.height()));
                continue;
            }
            const qreal left = line.cursorToX(std::max(selectionFrom, from) - block.position());
            const qreal right = line.cursorToX(std::min(selectionTo, from + line.textLength()) - block.position());
            if (right > left) selected.addRect(QRectF(origin.x() + left, top, right - left, line.height()).toAlignedRect());
        }
        QRectF bounds = layout->boundingRect().translated(origin);
        bounds.setRight(std::numeric_limits<int>::max() / 256.0);
        QPainterPath outside;
        outside.addRect(bounds);
        return std::make_pair(outside.subtracted(selected), selected);
    };
    QTextBlock clipped;
    std::optional<std::pair<QPainterPath, QPainterPath>> parts;
    // Draws in the part outside the selection, or inside it, when the block has some of it.
    auto drawClipped = [&](bool inside, auto draw) {
        painter.save();
        painter.setClipPath(inside ? parts->second : parts->first, Qt::IntersectClip);
        draw();
        painter.restore();
    };
    auto drawOutside = [&](bool clips, auto draw) {
        if (!clips || !parts) return draw();
        drawClipped(false, draw);
    };
    painter.save();
    for (const Line& line : lines) {
        const NSInteger start = utf16Offset(line.from), end = utf16Offset(line.textEnd);
        if (end <= start) continue;
        if (line.block != clipped) {
            clipped = line.block;
            const int blockEnd = line.block.position() + line.block.length();
            parts.reset();
            if (selection.length > 0 && selectionFrom < blockEnd && selectionTo > line.block.position())
                parts = selectedParts(line.block);
        }
        const QPointF origin = line.block.layout()->position();
        const qreal top = origin.y() + line.line.y(), height = line.line.height();
        // As Qt draws a line: each run of one foreground and background, its background then its glyphs.
        NSRange same{start, 0};
        QColor foreground;
        std::optional<QColor> background;
        // The font to draw in when Qt laid the run out in another.
        std::optional<QFont> font;
        auto draw = [&] {
            const int from = documentPosition(same.location), to = documentPosition(NSMaxRange(same));
            if (background)
                drawOutside(true, [&] {
                    const qreal left = line.line.cursorToX(from - line.block.position());
                    const qreal right = line.line.cursorToX(to - line.block.position());
                    painter.fillRect(QRectF(origin.x() + left, top, right - left, height).toAlignedRect(), *background);
                });
            auto glyphs = [&] {
                const QList<QGlyphRun> laidOut = line.line.glyphRuns(from - line.block.position(), to - from);
                if (!font) {
                    for (const QGlyphRun& glyphs : laidOut) painter.drawGlyphRun(origin, glyphs);
                    return;
                }
                // A weight laid out as the regular one: its own glyphs at the regular ones' places, or its own
                // layout of the run from the run's start on the line's baseline.
                const NSString& string = storage_->string();
                const NSString part = string.substringWithRange(same);
                const QString text = toQString(part);
                const QRawFont raw = QRawFont::fromFont(*font);
                const QList<quint32> indexes = raw.glyphIndexesForString(text);
                if (laidOut.size() == 1 && laidOut.front().glyphIndexes().size() == indexes.size() &&
                    std::find(indexes.begin(), indexes.end(), 0u) == indexes.end()) {
                    QGlyphRun glyphs = laidOut.front();
                    glyphs.setRawFont(raw);
                    glyphs.setGlyphIndexes(indexes);
                    painter.drawGlyphRun(origin, glyphs);
                    return;
                }
                QTextLayout own(text, *font);
                own.beginLayout();
                QTextLine ownLine = own.createLine();
                own.endLayout();
                const QPointF at(origin.x() + line.line.cursorToX(from - line.block.position()),
                                 top + line.line.ascent() - ownLine.ascent());
                for (const QGlyphRun& glyphs : own.glyphRuns()) painter.drawGlyphRun(at, glyphs);
            };
            // The selected glyphs of a selection without a colour of its own keep the run's.
            painter.setPen(foreground);
            if (!parts || !selectionTextColour) return glyphs();
            drawClipped(false, glyphs);
            painter.setPen(*selectionTextColour);
            drawClipped(true, glyphs);
        };
        enumerateDrawingRuns({start, end - start}, drawingToScreen, [&](NSRange run, const Attributes& attributes) {
            const QColor runForeground = colorAttribute(attributes, NSForegroundColorAttributeName).value_or(QColor(Qt::black));
            const auto runBackground = colorAttribute(attributes, NSBackgroundColorAttributeName);
            const QFont drawn = toQFont(fontAttribute(attributes, defaultFont_));
            const QFont laidOutIn = layoutFont(drawn);
            const std::optional<QFont> runFont = drawn == laidOutIn ? std::nullopt : std::optional<QFont>(drawn);
            if (same.length > 0 && runForeground == foreground && runBackground == background && runFont == font) {
                same.length = NSMaxRange(run) - same.location;
                return;
            }
            if (same.length > 0) draw();
            same = run;
            foreground = runForeground;
            background = runBackground;
            font = runFont;
        });
        if (same.length > 0) draw();
    }
    painter.restore();
}

void NSLayoutManager::drawUnderlinesInDocumentRect(const QRectF& rect, bool drawingToScreen)
{
    CGPoint origin = textContainerOrigin();
    for (const Line& line : linesInDocumentRect(rect)) {
        NSInteger start = utf16Offset(line.from), end = utf16Offset(line.textEnd);
        if (end <= start) continue;
        CGRect fragment(0, line.rect.top() - origin.y, containerWidth(), line.rect.height());
        NSRange fragmentGlyphs{start, utf16Offset(line.to) - start};
        CGFloat baselineOffset = line.rect.height() - line.line.ascent();
        // Runs of one underline style and colour.
        long style = 0;
        Any color;
        NSInteger runStart = start;
        auto flush = [&](NSInteger at) {
            if (style != 0 && at > runStart)
                drawUnderlineForGlyphRange({runStart, at - runStart}, style, baselineOffset, fragment, fragmentGlyphs, origin);
        };
        enumerateDrawingRuns({start, end - start}, drawingToScreen, [&](NSRange run, const Attributes& drawing) {
            long here = underlineStyleAttribute(drawing);
            const Any* hereColor = drawing.find(NSUnderlineColorAttributeName);
            Any colorHere = here != 0 && hereColor ? *hereColor : Any();
            if (here != style || !(colorHere == color)) {
                flush(run.location);
                style = here;
                color = colorHere;
                runStart = run.location;
            }
        });
        flush(end);
    }
}

void NSLayoutManager::drawUnderlineForGlyphRange(NSRange glyphRange, long underlineType, CGFloat baselineOffset,
                                                 CGRect lineFragmentRect, NSRange, CGPoint containerOrigin)
{
    NSTextContainer* container = textContainerForGlyphAtIndex(glyphRange.location);
    if (!container || !NSGraphicsContext::currentContext()) return;
    QPainter& painter = currentPainter();
    CGRect box = boundingRectForGlyphRange(glyphRange, *container).offsetBy(containerOrigin.x, containerOrigin.y);
    Attributes attributes = drawingAttributesAtCharacterIndex(glyphRange.location,
                                                              NSGraphicsContext::currentContext()->isDrawingToScreen());
    QFontMetricsF metrics(toQFont(fontAttribute(attributes, defaultFont_)));
    QColor color = colorAttribute(attributes, NSUnderlineColorAttributeName)
                       .value_or(colorAttribute(attributes, NSForegroundColorAttributeName).value_or(QColor(Qt::black)));
    qreal width = metrics.lineWidth() * ((underlineType & 0xff) == NSUnderlineStyleThick ? 2 : 1);
    qreal baseline = lineFragmentRect.origin.y + containerOrigin.y + lineFragmentRect.size.height - baselineOffset;
    qreal y = baseline + metrics.underlinePos();
    QPen pen(color, width);
    switch (underlineType & 0xff00) {
    case NSUnderlineStylePatternDot: pen.setStyle(Qt::DotLine); break;
    case NSUnderlineStylePatternDash: pen.setStyle(Qt::DashLine); break;
    case NSUnderlineStylePatternDashDot: pen.setStyle(Qt::DashDotLine); break;
    case NSUnderlineStylePatternDashDotDot: pen.setStyle(Qt::DashDotDotLine); break;
    default: break;
    }
    painter.save();
    painter.setPen(pen);
    painter.drawLine(QPointF(box.minX(), y), QPointF(box.maxX(), y));
    if ((underlineType & 0xff) == NSUnderlineStyleDouble)
        painter.drawLine(QPointF(box.minX(), y + 2 * width), QPointF(box.maxX(), y + 2 * width));
    painter.restore();
}

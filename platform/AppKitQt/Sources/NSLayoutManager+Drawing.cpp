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
#include <cmath>
#include <limits>
#include <optional>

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

// Lines of more characters than this are drawn from their visible part.
constexpr int longLine = 4000;
// How many characters the visible part reaches beyond the rectangle on either side, for glyphs that stand out
// of their advance; how much further a side may move to where the part can end as the line would.
constexpr int partMargin = 24;
constexpr int partSearch = 64;

bool isASCIILetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isMarkupDelimiter(QChar c) { return c == u' ' || c == u'"' || c == u'\'' || c == u'<' || c == u'>' || c == u'=' || c == u'/'; }

// Where a part of the line's text from `first` to `last` may begin near `at`: best before a letter that follows
// markup, which is laid out alike on its own and in the line, as the text from a strong left-to-right character
// on is ordered alike; else where a character with a glyph of its own begins.
int partStart(const QString& text, int at, int first, int last)
{
    if (at >= last) return last;
    for (int i = at; i > std::max(first, at - partSearch); --i)
        if (isASCIILetter(text[i]) && isMarkupDelimiter(text[i - 1])) return i;
    while (at > first && (text[at].isLowSurrogate() || text[at] == u'\t' || text[at].isMark())) --at;
    return at;
}

// Where it may end near `at`: best after a letter followed by markup.
int partEnd(const QString& text, int at, int first, int last)
{
    for (int i = std::max(at, first + 1); i < std::min(last, at + partSearch); ++i)
        if (isASCIILetter(text[i - 1]) && isMarkupDelimiter(text[i])) return i;
    while (at < last && (text[at].isLowSurrogate() || text[at].isMark())) ++at;
    return at;
}

// The x of the first glyph of a line's character, in its layout's coordinates.
std::optional<qreal> glyphX(const QTextLine& line, int position)
{
    const QList<QGlyphRun> runs = line.glyphRuns(position, 1);
    if (runs.isEmpty() || runs.front().positions().isEmpty()) return std::nullopt;
    return runs.front().positions().front().x();
}

// The option of a line's layout for a part of it that starts `shift` to the right of the line's start and is no
// wider than `width`: its tab stops where the line has them.
QTextOption partOption(QTextOption option, qreal shift, qreal width)
{
    option.setWrapMode(QTextOption::NoWrap);
    option.setAlignment(Qt::AlignLeft);
    QList<QTextOption::Tab> tabs;
    qreal last = 0;
    for (const QTextOption::Tab& tab : option.tabs()) {
        last = std::max(last, tab.position);
        if (tab.position > shift) tabs.append(QTextOption::Tab(tab.position - shift, tab.type, tab.delimiter));
    }
    // After the set stops the line's come every tab distance from its start.
    const qreal distance = option.tabStopDistance() > 0 ? option.tabStopDistance() : 80;
    for (qreal at = (std::floor(std::max(last, shift) / distance) + 1) * distance; at - shift <= width + distance; at += distance)
        tabs.append(QTextOption::Tab(at - shift, QTextOption::LeftTab));
    option.setTabs(tabs);
    return option;
}

// The parts of the run outside the excluded range.
template <class Part>
void outside(NSRange run, NSRange excluded, Part part)
{
    if (excluded.length == 0 || NSMaxRange(excluded) <= run.location || excluded.location >= NSMaxRange(run)) return part(run);
    if (excluded.location > run.location) part({run.location, excluded.location - run.location});
    if (NSMaxRange(excluded) < NSMaxRange(run)) part({NSMaxRange(excluded), NSMaxRange(run) - NSMaxRange(excluded)});
}

}  // namespace

qreal NSLayoutManager::LinePart::xOf(int position) const
{
    if (position < from) return origin.x() - 1;
    if (position > to) return origin.x() + line.naturalTextWidth() + 1;
    return origin.x() + line.cursorToX(position - from);
}

std::shared_ptr<const NSLayoutManager::LinePart> NSLayoutManager::visiblePart(const Line& line, const QRectF& rect) const
{
    if (line.textEnd - line.from <= longLine) return nullptr;
    QTextLayout& whole = *line.block.layout();
    // Qt shapes a block's text again for every question and every paint unless its layout keeps the glyphs: for a
    // long line, the whole line each time.
    if (!whole.cacheEnabled()) whole.setCacheEnabled(true);
    const QPointF origin = whole.position();
    const QString text = line.block.text();
    const int lineStart = line.from - line.block.position(), lineEnd = line.textEnd - line.block.position();
    const int left = line.line.xToCursor(rect.left() - origin.x()), right = line.line.xToCursor(rect.right() - origin.x());
    const int from = partStart(text, std::clamp(left - partMargin, lineStart, lineEnd), lineStart, lineEnd);
    const int to = partEnd(text, std::clamp(right + partMargin, from, lineEnd), from, lineEnd);
    auto part = std::make_shared<LinePart>();
    part->block = line.block;
    part->lineNumber = line.line.lineNumber();
    part->from = line.block.position() + from;
    part->to = line.block.position() + to;
    // None of the line in the rectangle: a part with nothing to draw.
    if (from == to) return part;
    const auto x = glyphX(line.line, from);
    if (!x) return nullptr;
    part->layout = std::make_shared<QTextLayout>(text.mid(from, to - from), document_->defaultFont());
    const qreal widest = std::max(QFontMetricsF(document_->defaultFont()).maxWidth(), whole.textOption().tabStopDistance());
    part->layout->setTextOption(partOption(whole.textOption(), *x, (to - from) * widest));
    QList<QTextLayout::FormatRange> formats;
    for (const QTextLayout::FormatRange& range : line.block.textFormats()) {
        const int start = std::max(range.start, from), end = std::min(range.start + range.length, to);
        if (end > start) formats.append({start - from, end - start, range.format});
    }
    part->layout->setFormats(formats);
    part->layout->beginLayout();
    part->line = part->layout->createLine();
    part->layout->endLayout();
    const auto partX = glyphX(part->line, 0);
    if (!partX) return nullptr;
    part->origin = QPointF(origin.x() + *x - *partX,
                           origin.y() + line.line.y() + line.line.ascent() - part->line.y() - part->line.ascent());
    return part;
}

std::pair<QPainterPath, QPainterPath> NSLayoutManager::selectedRegions(const QTextBlock& block, const LinePart* part,
                                                                       int selectionFrom, int selectionTo) const
{
    // Qt draws the selection's background, and keeps the drawing of the text around it out of it: the selected
    // parts of a block's lines, as aligned rectangles where the selection starts or ends within a line.
    QTextLayout* layout = block.layout();
    const QPointF origin = layout->position();
    QPainterPath selected;
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        const bool isPart = part && i == part->lineNumber;
        const auto xOf = [&](int position) {
            return isPart ? part->xOf(position) : origin.x() + line.cursorToX(position - block.position());
        };
        const int from = block.position() + line.textStart();
        const int end = from + line.textLength() + (i + 1 == layout->lineCount() ? 1 : 0);
        if (selectionFrom >= end || selectionTo <= from) continue;
        const qreal top = origin.y() + line.y();
        if (selectionFrom <= from && selectionTo >= end) {
            selected.addRect(QRectF(origin.x() + line.naturalTextRect().x(), top, line.naturalTextWidth(), line.height()));
            continue;
        }
        const qreal left = xOf(std::max(selectionFrom, from));
        const qreal right = xOf(std::min(selectionTo, from + line.textLength()));
        if (right > left) selected.addRect(QRectF(left, top, right - left, line.height()).toAlignedRect());
    }
    QRectF bounds = layout->boundingRect().translated(origin);
    bounds.setRight(std::numeric_limits<int>::max() / 256.0);
    QPainterPath outside;
    outside.addRect(bounds);
    return std::make_pair(outside.subtracted(selected), selected);
}

std::vector<QTextBlock> NSLayoutManager::blocksDrawnInPartsInDocumentRect(const QRectF& rect) const
{
    std::vector<QTextBlock> blocks;
    for (const Line& line : linesInDocumentRect(rect))
        if (line.textEnd - line.from > longLine && (blocks.empty() || blocks.back() != line.block)) blocks.push_back(line.block);
    return blocks;
}

void NSLayoutManager::drawSelectionAndCaretInLongLines(const QRectF& rect, NSRange selection, const QBrush& selectionBrush,
                                                       std::optional<int> caret, int caretWidth, const QColor& caretColour)
{
    if (!NSGraphicsContext::currentContext()) return;
    QPainter& painter = currentPainter();
    const int selectionFrom = documentPosition(selection.location), selectionTo = documentPosition(NSMaxRange(selection));
    painter.save();
    for (const QTextBlock& block : blocksDrawnInPartsInDocumentRect(rect)) {
        const int blockEnd = block.position() + block.length();
        if (selection.length > 0 && selectionFrom < blockEnd && selectionTo > block.position()) {
            // Measured on the part of the long line that shows, as its selected text is clipped.
            std::shared_ptr<const LinePart> part;
            for (const Line& line : linesInDocumentRange(block.position(), blockEnd - 1))
                if (line.block == block && line.rect.bottom() >= rect.top() && line.rect.top() <= rect.bottom() &&
                    (part = visiblePart(line, rect)))
                    break;
            painter.setPen(Qt::NoPen);
            painter.setBrush(selectionBrush);
            painter.drawPath(selectedRegions(block, part.get(), selectionFrom, selectionTo).second);
        }
        // Qt's caret: the width of the pen's colour, drawn inverting what lies under it where the painter can.
        if (caret && caretWidth > 0 && *caret >= block.position() && *caret < blockEnd) {
            painter.setPen(caretColour);
            block.layout()->drawCursor(&painter, QPointF(), *caret - block.position(), caretWidth);
        }
    }
    painter.restore();
}

void NSLayoutManager::drawTextInDocumentRect(const QRectF& rect, bool drawingToScreen, NSRange selection,
                                             const QColor* selectionTextColour)
{
    if (!NSGraphicsContext::currentContext()) return;
    QPainter& painter = currentPainter();
    const auto lines = linesInDocumentRect(rect);
    const int selectionFrom = documentPosition(selection.location), selectionTo = documentPosition(NSMaxRange(selection));
    // The selected text, in a colour of its own, is drawn here as Qt would: inside the selection's regions.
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
        NSInteger start = utf16Offset(line.from), end = utf16Offset(line.textEnd);
        if (end <= start) continue;
        // The line as it is drawn: the document's, or the part of it in the rectangle; the document position of
        // its layout's first character.
        const auto part = visiblePart(line, rect);
        const QTextLine drawn = part ? part->line : line.line;
        const QPointF origin = part ? part->origin : line.block.layout()->position();
        const int drawnStart = part ? part->from : line.block.position();
        if (part) {
            start = std::max(start, utf16Offset(part->from));
            end = std::min(end, utf16Offset(part->to));
            if (end <= start) continue;
        }
        if (line.block != clipped || part) {
            clipped = line.block;
            const int blockEnd = line.block.position() + line.block.length();
            parts.reset();
            if (selection.length > 0 && selectionFrom < blockEnd && selectionTo > line.block.position())
                parts = selectedRegions(line.block, part.get(), selectionFrom, selectionTo);
        }
        const qreal top = line.block.layout()->position().y() + line.line.y(), height = line.line.height();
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
                    const qreal left = drawn.cursorToX(from - drawnStart);
                    const qreal right = drawn.cursorToX(to - drawnStart);
                    painter.fillRect(QRectF(origin.x() + left, top, right - left, height).toAlignedRect(), *background);
                });
            auto glyphs = [&] {
                const QList<QGlyphRun> laidOut = drawn.glyphRuns(from - drawnStart, to - from);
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
                const QPointF at(origin.x() + drawn.cursorToX(from - drawnStart), top + line.line.ascent() - ownLine.ascent());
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
        // A long line's underlines within the rectangle, measured on its visible part.
        underlinedPart_ = visiblePart(line, rect);
        if (underlinedPart_) {
            start = std::max(start, utf16Offset(underlinedPart_->from));
            end = std::min(end, utf16Offset(underlinedPart_->to));
        }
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
    underlinedPart_.reset();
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

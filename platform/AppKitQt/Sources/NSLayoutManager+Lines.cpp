// The line fragments of NSLayoutManager: the laid-out lines of a range or a band of the document, their
// rectangles, the glyphs in a rectangle or under a point, and the used rectangle of the container.

#include "AppKitQt/NSLayoutManager_p.h"

#include "AppKitGui/QtConversions.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace ns_layout_manager_detail {

// Asking for the bounding rectangle makes Qt lay the document out as far as this block. The
// rectangle itself is dropped: without the call, a block not yet shown could hand back a layout
// with no lines.
QTextLayout* laidOut(const QTextDocument& document, const QTextBlock& block)
{
    document.documentLayout()->blockBoundingRect(block);
    return block.layout();
}

} // namespace ns_layout_manager_detail

namespace {

bool isLineBreak(char16_t unit) { return unit == u'\n' || unit == u'\r' || unit == 0x2029; }

// The line spacing that the document's layout leaves below each line of the block; its bounding rectangle leaves
// out the one below the last line.
qreal lineDistance(const QTextBlock& block)
{
    QTextBlockFormat format = block.blockFormat();
    // Only the distance type holds a spacing in lineHeight(); under the other types the number
    // means something else, so they count as no spacing.
    return format.lineHeightType() == QTextBlockFormat::LineDistanceHeight ? format.lineHeight() : 0;
}

}  // namespace

// Both ends are inclusive, so a line that starts exactly at `to` is in the result, and callers
// drop the lines that merely touch their range. Blocks are laid out on the way, which makes a long
// range costly.
std::vector<NSLayoutManager::Line> NSLayoutManager::linesInDocumentRange(int from, int to) const
{
    std::vector<Line> lines;
    for (QTextBlock block = document_->findBlock(from); block.isValid() && block.position() <= to; block = block.next()) {
        QTextLayout* layout = laidOut(*document_, block);
        QRectF blockRect = document_->documentLayout()->blockBoundingRect(block);
        bool lastBlock = !block.next().isValid();
        for (int i = 0; i < layout->lineCount(); ++i) {
            QTextLine line = layout->lineAt(i);
            Line entry{block, line};
            entry.from = block.position() + line.textStart();
            entry.textEnd = entry.from + line.textLength();
            // The last line of a block also takes the separator after it. In "ab\ncd" the first
            // line has textEnd 2 and to 3; the last block has no separator in the text, so its
            // line ends at 5 in both.
            entry.to = (i + 1 == layout->lineCount() && !lastBlock) ? block.position() + block.length() : entry.textEnd;
            // A line that ends where the range starts is left out, so a position at a wrap belongs
            // to the line after it. The second test keeps an empty line that lies at `from`
            // itself.
            if (entry.to <= from && entry.from < from) continue;
            if (entry.from > to) break;
            qreal top = layout->position().y() + line.y();
            // A line reaches down to the top of the next one, so the spacing between them belongs
            // to the upper line and the rectangles leave no gap within a block.
            qreal bottom = i + 1 < layout->lineCount() ? layout->position().y() + layout->lineAt(i + 1).y()
                                                       : blockRect.bottom() + lineDistance(block);
            entry.rect = QRectF(layout->position().x() + line.x(), top, line.width(), bottom - top);
            entry.naturalWidth = line.naturalTextWidth();
            lines.push_back(entry);
        }
    }
    return lines;
}

// The answer runs from the first block's start to the last block's final position, in document
// positions, for a band in document coordinates. Nothing is laid out here: where the blocks laid
// out so far can't settle the answer it is nullopt, and the caller falls back on the hit test.
std::optional<std::pair<int, int>> NSLayoutManager::laidOutBlocksInBand(qreal top, qreal bottom) const
{
    // A search by the blocks' places: Qt's hit test walks every block after a point that lies in no block's
    // lines, as between two paragraphs or past the part laid out so far, and a paint asks for two points.
    // The blocks laid out lie before the first one without lines, from the top down.
    const int count = document_->blockCount();
    struct Band {
        bool laidOut;
        qreal top, bottom;
    };
    auto band = [&](int number) {
        QTextBlock block = document_->findBlockByNumber(number);
        QTextLayout* layout = block.layout();
        if (!layout || layout->lineCount() == 0) return Band{false, 0, 0};
        const QRectF rect = layout->boundingRect().translated(layout->position());
        return Band{true, rect.top(), rect.bottom() + lineDistance(block)};
    };
    // A binary search for the lowest block number that meets the condition, or count if none does.
    // It needs a condition that stays true once it has become true, which is why both callers let
    // a block without lines count as meeting it.
    auto firstWhere = [&](auto&& condition) {
        int low = 0, high = count;
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (condition(band(middle))) high = middle;
            else low = middle + 1;
        }
        return low;
    };
    if (count == 0 || bottom < top) return std::nullopt;
    const int first = firstWhere([&](const Band& b) { return !b.laidOut || b.bottom > top; });
    // One past the last block in the band. With blocks at 0 to 20, 20 to 40 and 40 to 60, a band
    // from 25 to 45 gives first 1 and after 3, thus blocks 1 and 2.
    const int after = firstWhere([&](const Band& b) { return !b.laidOut || b.top >= bottom; });
    // If the search stopped at a block without lines, the band may go on into text not laid out
    // yet, and a range ending here could be too short.
    if (first >= count || !band(first).laidOut || after <= first || (after < count && !band(after).laidOut)) return std::nullopt;
    // The places found must follow each other, as they do once the part shown is laid out.
    if (first > 0 && band(first - 1).bottom > top) return std::nullopt;
    const QTextBlock last = document_->findBlockByNumber(after - 1);
    return std::make_pair(document_->findBlockByNumber(first).position(), last.position() + last.length() - 1);
}

// Glyph indices are UTF-16 offsets into the stored text, turned into document positions before the
// lookup. An index out of range is clamped, so one past the end finds the line of the last glyph.
std::optional<NSLayoutManager::Line> NSLayoutManager::lineForGlyph(NSInteger glyphIndex) const
{
    NSInteger count = numberOfGlyphs();
    if (count == 0) return std::nullopt;
    int position = documentPosition(std::clamp<NSInteger>(glyphIndex, 0, count - 1));
    for (const Line& line : linesInDocumentRange(position, position))
        if (position >= line.from && (position < line.to || line.to == line.from)) return line;
    return std::nullopt;
}

CGRect NSLayoutManager::lineFragmentRectForGlyphAtIndex(NSInteger glyphIndex, NSRange* effectiveGlyphRange) const
{
    auto line = lineForGlyph(glyphIndex);
    if (!line) {
        if (effectiveGlyphRange) *effectiveGlyphRange = {0, 0};
        return CGRect::zero();
    }
    // The range includes the line break that ends the line, since `to` does.
    if (effectiveGlyphRange) *effectiveGlyphRange = {utf16Offset(line->from), utf16Offset(line->to) - utf16Offset(line->from)};
    CGPoint origin = textContainerOrigin();
    return CGRect(0, line->rect.top() - origin.y, containerWidth(), line->rect.height());
}

// Differs from the fragment's rectangle in width alone: the text's natural width with the padding
// on both sides, so 100 of text with a padding of 5 gives 110.
CGRect NSLayoutManager::lineFragmentUsedRectForGlyphAtIndex(NSInteger glyphIndex, NSRange* effectiveGlyphRange) const
{
    CGRect rect = lineFragmentRectForGlyphAtIndex(glyphIndex, effectiveGlyphRange);
    auto line = lineForGlyph(glyphIndex);
    if (!line) return rect;
    CGFloat padding = firstContainer() ? firstContainer()->lineFragmentPadding() : 0;
    rect.size.width = line->naturalWidth + 2 * padding;
    return rect;
}

CGRect NSLayoutManager::extraLineFragmentRect() const
{
    QTextBlock last = document_->lastBlock();
    NSInteger count = numberOfGlyphs();
    // The empty text is tested first, which keeps count - 1 from indexing before the start.
    bool extra = count == 0 || isLineBreak(storage_->string().utf16()[std::size_t(count - 1)]);
    if (!extra || !last.isValid()) return CGRect::zero();
    auto lines = linesInDocumentRange(last.position(), last.position());
    if (lines.empty()) return CGRect::zero();
    CGPoint origin = textContainerOrigin();
    return CGRect(0, lines.back().rect.top() - origin.y, containerWidth(), lines.back().rect.height());
}

void NSLayoutManager::enumerateLineFragmentsForGlyphRange(NSRange glyphRange, const LineFragmentBlock& block) const
{
    NSTextContainer* container = firstContainer();
    if (!container || numberOfGlyphs() == 0) return;
    NSRange range{std::clamp<NSInteger>(glyphRange.location, 0, numberOfGlyphs()), 0};
    // The end is clamped rather than the length: location 8 and length 10 in a text of 12 glyphs
    // become 8 and 4.
    range.length = std::clamp<NSInteger>(NSMaxRange(glyphRange), range.location, numberOfGlyphs()) - range.location;
    int from = documentPosition(range.location), to = documentPosition(NSMaxRange(range));
    CGPoint origin = textContainerOrigin();
    CGFloat padding = container->lineFragmentPadding();
    bool stop = false;
    for (const Line& line : linesInDocumentRange(from, to)) {
        if (line.from == line.to) continue;  // the extra line
        // Lines that only touch the range are dropped. An empty range has from equal to to, so the
        // second test is waived for it, or the line starting there would be lost.
        if (line.to <= from || (line.from >= to && range.length > 0)) continue;
        CGRect rect(0, line.rect.top() - origin.y, containerWidth(), line.rect.height());
        CGRect used(0, rect.origin.y, line.naturalWidth + 2 * padding, rect.size.height);
        NSRange glyphs{utf16Offset(line.from), utf16Offset(line.to) - utf16Offset(line.from)};
        block(rect, used, *container, glyphs, stop);
        if (stop) return;
    }
}

// The union of one box per line, in container coordinates. An empty range gives a box without
// width at its position, as tall as the line.
CGRect NSLayoutManager::boundingRectForGlyphRange(NSRange glyphRange, const NSTextContainer& container) const
{
    if (&container != firstContainer() || numberOfGlyphs() == 0) return CGRect::zero();
    NSInteger start = std::clamp<NSInteger>(glyphRange.location, 0, numberOfGlyphs());
    NSInteger end = std::clamp<NSInteger>(NSMaxRange(glyphRange), start, numberOfGlyphs());
    int from = documentPosition(start), to = documentPosition(end);
    CGPoint origin = textContainerOrigin();
    std::optional<QRectF> bounds;
    for (const Line& line : linesInDocumentRange(from, to)) {
        if (end > start && (line.to <= from || line.from >= to)) continue;
        // Clamping to textEnd keeps a line break from adding width, and the block's position is
        // taken off because cursorToX counts from the start of the block.
        int left = std::clamp(from, line.from, line.textEnd) - line.block.position();
        int right = std::clamp(to, line.from, line.textEnd) - line.block.position();
        qreal x = line.block.layout()->position().x();
        const LinePart* part = underlinedPart_ && underlinedPart_->block == line.block &&
                                       underlinedPart_->holds(line.block.position() + left, line.block.position() + right)
                                   ? underlinedPart_.get()
                                   : nullptr;
        // xOf takes a document position and its answer is used as it is, while cursorToX takes one
        // within the block and needs the layout's x added.
        qreal x1 = part ? part->xOf(line.block.position() + left) : x + line.line.cursorToX(left);
        qreal x2 = part ? part->xOf(line.block.position() + right) : x + line.line.cursorToX(right);
        // In right-to-left text the later position lies further left, hence the smaller x and the
        // absolute width.
        QRectF box(std::min(x1, x2), line.rect.top(), std::abs(x2 - x1), line.rect.height());
        bounds = bounds ? bounds->united(box) : box;
        if (end == start) break;
    }
    if (!bounds) return CGRect::zero();
    return CGRect(bounds->x() - origin.x, bounds->y() - origin.y, bounds->width(), bounds->height());
}

// Only the vertical extent of the rectangle counts: the result covers whole lines, however narrow
// the rectangle is.
NSRange NSLayoutManager::glyphRangeForBoundingRect(const CGRect& rect, const NSTextContainer& container) const
{
    if (&container != firstContainer() || numberOfGlyphs() == 0) return {0, 0};
    CGPoint origin = textContainerOrigin();
    auto* layout = document_->documentLayout();
    int from = 0, to = 0;
    if (auto blocks = laidOutBlocksInBand(rect.minY() + origin.y, rect.maxY() + origin.y)) {
        std::tie(from, to) = *blocks;
    } else {
        from = layout->hitTest(QPointF(0, rect.minY() + origin.y), Qt::FuzzyHit);
        to = layout->hitTest(QPointF(NSTextContainerLargestSize, rect.maxY() + origin.y), Qt::FuzzyHit);
    }
    if (from < 0 || to < 0) return {0, 0};
    auto lines = linesInDocumentRange(from, to);
    // The blocks found may have lines outside the rectangle. A line that only touches it goes too:
    // one from 20 to 40 is out for a rectangle that starts at 40.
    std::erase_if(lines, [&](const Line& line) {
        return line.from == line.to || line.rect.bottom() <= rect.minY() + origin.y || line.rect.top() >= rect.maxY() + origin.y;
    });
    if (lines.empty()) return {utf16Offset(from), 0};
    NSInteger start = utf16Offset(lines.front().from);
    return {start, utf16Offset(lines.back().to) - start};
}

NSInteger NSLayoutManager::glyphIndexForPoint(CGPoint point, const NSTextContainer& container, CGFloat* fraction) const
{
    if (fraction) *fraction = 0;
    if (&container != firstContainer() || numberOfGlyphs() == 0) return 0;
    CGPoint origin = textContainerOrigin();
    QPointF at(point.x + origin.x, point.y + origin.y);
    int position = std::max(0, document_->documentLayout()->hitTest(at, Qt::FuzzyHit));
    // The hit is the nearer edge; the glyph is the one whose box holds the point.
    for (const Line& line : linesInDocumentRange(position, position)) {
        if (position < line.from || position > line.textEnd) continue;
        qreal x = line.block.layout()->position().x();
        auto edge = [&](int p) { return x + line.line.cursorToX(p - line.block.position()); };
        int glyph = position;
        // A hit at 3 with the point left of that edge means glyph 2. At textEnd no glyph of this
        // line follows, so the one before is taken.
        if (glyph > line.from && (glyph == line.textEnd || edge(glyph) > at.x())) --glyph;
        qreal left = edge(glyph), right = edge(std::min(glyph + 1, line.textEnd));
        // A box without width leaves the fraction at 0 and is never divided by.
        if (fraction && right > left) *fraction = std::clamp((at.x() - left) / (right - left), 0.0, 1.0);
        return std::min(utf16Offset(glyph), numberOfGlyphs() - 1);
    }
    return std::min(utf16Offset(position), numberOfGlyphs() - 1);
}

CGRect NSLayoutManager::usedRectForTextContainer(const NSTextContainer& container) const
{
    if (&container != firstContainer()) return CGRect::zero();
    // What Qt has laid out so far: a long text is laid out from the top on as it is shown, and Qt tells of the
    // size as it grows.
    CGPoint origin = textContainerOrigin();
    // The widest line is looked for from the start again only once the text has changed, or the width it wraps at.
    const auto key = std::make_tuple(double(document_->textWidth()), int(document_->defaultTextOption().wrapMode()),
                                     document_->blockCount());
    if (widestLine_ && widestLine_->key == key && !widestLine_->textChanged) {
        // The blocks whose formats changed are laid out again as they changed.
        std::vector<std::pair<int, int>> changed;
        // The list is moved to a local first, since the loop may reset widestLine_, which would
        // destroy the vector being walked.
        changed.swap(widestLine_->changed);
        for (const auto& [from, to] : changed) {
            for (QTextBlock block = document_->findBlock(from); block.isValid() && block.position() <= to; block = block.next()) {
                // Blocks from nextBlock on have not been measured yet; the scan further down takes
                // them in.
                if (block.blockNumber() >= widestLine_->nextBlock) break;
                QTextLayout* layout = block.layout();
                // The widest block may have become narrower, and the runner-up isn't kept: with
                // widths 300 and 200, a drop of the first to 100 can only be answered by measuring
                // again. Any other block can at most raise the maximum.
                if (block.blockNumber() == widestLine_->widestBlock || layout->lineCount() == 0) {
                    widestLine_.reset();
                    break;
                }
                for (int i = 0; i < layout->lineCount(); ++i) {
                    const double width = layout->lineAt(i).naturalTextWidth();
                    if (width <= widestLine_->width) continue;
                    widestLine_->width = width;
                    widestLine_->widestBlock = block.blockNumber();
                }
            }
            if (!widestLine_) break;
        }
    } else {
        widestLine_.reset();
    }
    if (!widestLine_) widestLine_ = WidestLine{key};
    // The scan resumes where the last one stopped and ends at the first block without lines, so
    // each call measures only what has been laid out since.
    for (QTextBlock block = document_->findBlockByNumber(widestLine_->nextBlock); block.isValid(); block = block.next()) {
        QTextLayout* layout = block.layout();
        if (layout->lineCount() == 0) break;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const double width = layout->lineAt(i).naturalTextWidth();
            // The first line is recorded even at width 0, so that widestBlock names a block from
            // then on.
            if (width <= widestLine_->width && widestLine_->widestBlock >= 0) continue;
            widestLine_->width = width;
            widestLine_->widestBlock = block.blockNumber();
        }
        ++widestLine_->nextBlock;
    }
    const qreal widest = widestLine_->width;
    QTextBlock lastBlock = document_->lastBlock();
    qreal bottom = laidOutHeight_ - origin.y;
    // Asking for the last block's rectangle lays out the whole document, so it is done only when
    // that block already has lines or there is no height to go by.
    if (lastBlock.layout()->lineCount() > 0 || bottom <= 0) {
        QRectF last = document_->documentLayout()->blockBoundingRect(lastBlock);
        bottom = last.bottom() + lineDistance(lastBlock);
    }
    return CGRect(0, 0, widest + 2 * container.lineFragmentPadding(), bottom - origin.y);
}

// Equal counts are taken as a change in place and only its range is noted. Unequal ones shift the
// positions after them, so the whole measurement is marked stale and the noted ranges go unused.
void NSLayoutManager::noteChangeForWidestLine(int position, int removed, int added)
{
    if (!widestLine_) return;
    if (removed != added) widestLine_->textChanged = true;
    else widestLine_->changed.emplace_back(position, position + added);
}

CGFloat NSLayoutManager::defaultLineHeightForFont(const NSFont& font) const
{
    return QFontMetricsF(toQFont(font)).lineSpacing();
}

/*
 * Works out where a caret or selection goes for a move, an extension, a deletion or a click, and
 * answers with new selections or ranges without editing the text. Where geometry matters, a
 * location or point is first turned into a Line of a laid-out fragment; otherwise the steps work
 * on the paragraph's text. Results are offsets in the document, while lines, words and clusters
 * count from their paragraph's start, so steps convert between the two. Affinity travels with a
 * caret to tell which of two lines a wrap point belongs to. The word cache carries over between
 * calls until flushLayoutCache drops it.
 */
#include "TextKit/NSTextSelectionNavigation.h"

#include "AppKitGui/QtConversions.h"
#include "TextKit/NSTextLayoutManager.h"

#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <unicode/ubrk.h>

#include <algorithm>
#include <limits>

namespace {

using Direction = NSTextSelectionNavigation::Direction;
using Destination = NSTextSelectionNavigation::Destination;

NSTextLocation at(NSInteger offset) { return NSTextLocation(offset); }

bool isVertical(Direction direction) { return direction == Direction::up || direction == Direction::down; }

// Forward in the text for a logical or visual direction, in a paragraph of the given base direction.
bool isForward(Direction direction, bool rightToLeft)
{
    // Left and right alone depend on the base direction: in a right-to-left paragraph, left goes
    // on in the text. Down counts as forward and up as backward, so paragraph moves, deletions and
    // the collapse of a range can treat them like the logical directions.
    switch (direction) {
    case Direction::forward:
    case Direction::down: return true;
    case Direction::backward:
    case Direction::up: return false;
    case Direction::right: return !rightToLeft;
    case Direction::left: return rightToLeft;
    }
    return true;
}

const NSString& paragraphString(const NSTextParagraph& paragraph) { return paragraph.attributedString().string(); }

// The element range is read without a check, so the paragraph must have one.
NSInteger paragraphStart(const NSTextParagraph& paragraph) { return paragraph.elementRange()->location().offset(); }

// For "ab" with a one-unit separator the string has 3 units and the answer is 2, the last caret
// position before the separator.
NSInteger contentLength(const NSTextParagraph& paragraph)
{
    return NSInteger(paragraphString(paragraph).utf16().size()) - paragraph.separatorLength();
}

// Ranges in order, overlapping or touching ones joined.
std::vector<NSTextRange> merged(std::vector<NSTextRange> ranges)
{
    // Once sorted by start, a range can only join the last one in the result. The union takes the
    // larger end, so a range inside another does not shorten it: 0 to 2, 2 to 5 and 7 to 9 become
    // 0 to 5 and 7 to 9.
    std::sort(ranges.begin(), ranges.end(), [](const auto& a, const auto& b) { return a.location() < b.location(); });
    std::vector<NSTextRange> result;
    for (const auto& range : ranges) {
        if (!result.empty() && range.location() <= result.back().endLocation()) {
            result.back() = result.back().textRangeByFormingUnionWithTextRange(range);
            continue;
        }
        result.push_back(range);
    }
    return result;
}

} // namespace

// One line of a laid-out fragment: offsets are in its paragraph's string unless said otherwise.
struct NSTextSelectionNavigation::Line {
    // Shared, so the fragment stays alive while the Line is in use, even if the layout manager
    // lets go of it.
    std::shared_ptr<NSTextLayoutFragment> fragment;
    // Index in the storage's paragraphs, which lineAbove and lineBelow use to cross into a
    // neighbour.
    std::size_t paragraph = 0;
    // Index in the fragment's line fragments. It is used without a check, so whoever makes a Line
    // first rules out a fragment with no lines.
    std::size_t index = 0;

    const NSTextLineFragment& line() const { return *fragment->textLineFragments()[index]; }
    // Added to an offset in the paragraph this gives a document offset, and subtracted it goes the
    // other way.
    NSInteger base() const { return fragment->rangeInElement().location().offset(); }
    bool isExtra() const { return line().isExtraLineFragment(); }
    // Whether the line ends its paragraph's text, so that its end is not a wrap point.
    bool endsParagraph() const
    {
        // The extra line comes after the separator, so the line before it still ends the text.
        // With two text lines and an extra one, index 1 answers true and index 0 false.
        const auto& lines = fragment->textLineFragments();
        return index + 1 == lines.size() || lines[index + 1]->isExtraLineFragment();
    }
    NSInteger start() const { return line().characterRange().location; }
    // The separator is left out.
    NSInteger end() const
    {
        NSInteger end = NSMaxRange(line().characterRange());
        // Only a line that reaches the end of the string holds the separator. For "ab" and a
        // one-unit separator the range 0 to 3 ends at 2 here, so a caret is not placed behind the
        // separator on the same line.
        if (!isExtra() && end == NSInteger(paragraphString(*fragment->textElement()).utf16().size()))
            end -= fragment->textElement()->separatorLength();
        return std::max(end, start());
    }
    // The caret's x before the unit, in the container.
    CGFloat x(NSInteger offset) const
    {
        // Three offsets add up: the fragment in the container, the line in the fragment, and the
        // caret in the line.
        CGFloat origin = fragment->layoutFragmentFrame().origin.x + line().typographicBounds().origin.x;
        return origin + line().locationForCharacterAtIndex(offset).x;
    }
    // The caret nearest to x, and the affinity that keeps it on this line.
    std::pair<NSTextLocation, NSTextSelectionAffinity> locationAtX(CGFloat x) const
    {
        if (isExtra()) return {at(base() + start()), NSTextSelectionAffinity::downstream};
        CGFloat origin = fragment->layoutFragmentFrame().origin.x + line().typographicBounds().origin.x;
        // The clamp pulls a hit behind the separator back before it.
        NSInteger offset = std::clamp(line().characterIndexForPoint({x - origin, 0}), start(), end());
        // In a line of 0 to 5 that wraps, offset 5 is also the start of the next line. Without the
        // upstream affinity, lineAt would place the caret there, one line below where it was asked
        // for.
        bool wrapPoint = offset == end() && offset > start() && !endsParagraph();
        return {at(base() + offset), wrapPoint ? NSTextSelectionAffinity::upstream : NSTextSelectionAffinity::downstream};
    }
    QTextLine qtLine() const
    {
        const QTextLayout* layout = fragment->textLayout();
        // Text lines have the same index in the fragment as in the Qt layout. The extra line has
        // no counterpart there and gives a default QTextLine, whose isValid is false; visualRanges
        // tests for that.
        return layout && !isExtra() ? layout->lineAt(int(index)) : QTextLine();
    }
};

// The word segments of the last paragraph asked about, and the ICU iterator that found them.
struct NSTextSelectionNavigation::WordCache {
    ~WordCache()
    {
        if (iterator) ubrk_close(iterator);
    }

    // Offsets are in the paragraph's string. The reference is to the cache's own list, which the
    // next call for another paragraph overwrites, so callers must finish with it first.
    const std::vector<std::pair<NSInteger, NSInteger>>& wordsOf(const std::shared_ptr<NSTextParagraph>& paragraph)
    {
        // The paragraph object is the key, not its text. Comparing through the weak pointer means
        // a new paragraph at a freed one's address is not mistaken for it.
        if (paragraph == this->paragraph.lock()) return words;
        this->paragraph = paragraph;
        words.clear();
        const std::u16string& units = paragraphString(*paragraph).utf16();
        UErrorCode status = U_ZERO_ERROR;
        // The iterator is opened once and then given each new text, which is cheaper than opening
        // one per paragraph.
        if (!iterator) iterator = ubrk_open(UBRK_WORD, "", nullptr, 0, &status);
        // On failure the paragraph counts as having no words, and wordStep walks on to the next
        // one.
        if (U_FAILURE(status) || !iterator) return words;
        ubrk_setText(iterator, reinterpret_cast<const UChar*>(units.data()), int32_t(units.size()), &status);
        if (U_FAILURE(status)) return words;
        int32_t previous = ubrk_first(iterator);
        for (int32_t next = ubrk_next(iterator); next != UBRK_DONE; next = ubrk_next(iterator)) {
            // ICU also reports the stretches between words as segments. Those of spaces and
            // punctuation have a status below this limit and are left out, so "ab, cd" gives 0 to
            // 2 and 4 to 6.
            if (ubrk_getRuleStatus(iterator) >= UBRK_WORD_NONE_LIMIT) words.emplace_back(previous, next);
            previous = next;
        }
        // The iterator must not keep pointing into a string that may go away.
        ubrk_setText(iterator, nullptr, 0, &status);
        return words;
    }

    UBreakIterator* iterator = nullptr;
    std::weak_ptr<NSTextParagraph> paragraph;
    std::vector<std::pair<NSInteger, NSInteger>> words;
};

NSTextSelectionNavigation::NSTextSelectionNavigation(NSTextLayoutManager& layoutManager) : layoutManager_(layoutManager) {}

// Defined here because WordCache is a complete type only in this file, and destroying words_ needs
// that.
NSTextSelectionNavigation::~NSTextSelectionNavigation() = default;

// Closes the ICU iterator along with the words; the next wordStep makes a fresh cache.
void NSTextSelectionNavigation::flushLayoutCache() { words_.reset(); }

NSTextLocation NSTextSelectionNavigation::documentEnd() const { return layoutManager_.documentRange().endLocation(); }

bool NSTextSelectionNavigation::isRightToLeftAt(NSTextLocation location) const
{
    const NSTextContentStorage* storage = layoutManager_.textContentManager();
    if (!storage || storage->paragraphs().empty()) return false;
    // A location that belongs to no paragraph, such as the one after a final separator, takes the
    // direction of the last paragraph.
    std::size_t index = storage->paragraphIndexForLocation(location).value_or(storage->paragraphs().size() - 1);
    const auto& paragraph = *storage->paragraphs()[index];
    // Qt decides by the first strongly directional character, so a paragraph without one, or an
    // empty one, counts as left to right.
    return toQString(paragraphString(paragraph)).left(contentLength(paragraph)).isRightToLeft();
}

std::optional<NSTextSelectionNavigation::Line> NSTextSelectionNavigation::lineAt(NSTextLocation location,
                                                                                 NSTextSelectionAffinity affinity)
{
    const NSTextContentStorage* storage = layoutManager_.textContentManager();
    if (!storage) return std::nullopt;
    const std::size_t count = storage->paragraphs().size();
    if (count == 0) {
        auto fragment = layoutManager_.textLayoutFragmentForLocation(at(0));
        if (!fragment || fragment->textLineFragments().empty()) return std::nullopt;
        return Line{fragment, 0, 0};
    }
    auto index = storage->paragraphIndexForLocation(location);
    if (!index) {
        // After a final separator: the extra line of the last fragment.
        if (location != documentEnd()) return std::nullopt;
        std::shared_ptr<NSTextLayoutFragment> last;
        layoutManager_.enumerateTextLayoutFragmentsFromLocation(
            location,
            NSTextLayoutFragmentEnumerationOptions::ensuresLayout | NSTextLayoutFragmentEnumerationOptions::ensuresExtraLineFragment,
            [&](const auto& fragment) {
                last = fragment;
                // One fragment is enough, so the block stops the enumeration at once. The options
                // ask for the extra line, which is then the last line of that fragment.
                return false;
            });
        if (!last || last->textLineFragments().empty()) return std::nullopt;
        return Line{last, count - 1, last->textLineFragments().size() - 1};
    }
    auto fragment = layoutManager_.textLayoutFragmentForLocation(location);
    if (!fragment || fragment->textLineFragments().empty()) return std::nullopt;
    const auto& lines = fragment->textLineFragments();
    // With lines of 0 to 5 and 5 to 9, offset 5 passes the first line's end and lands on the
    // second; the upstream test further down then moves it back to the first. The search stops
    // before an extra line, which is reached only through the branch for the document's end.
    NSInteger offset = location.offset() - fragment->rangeInElement().location().offset();
    std::size_t line = 0;
    while (line + 1 < lines.size() && !lines[line + 1]->isExtraLineFragment() &&
           offset >= NSInteger(NSMaxRange(lines[line]->characterRange())))
        ++line;
    // A wrap point belongs to the earlier line when the caret leans upstream.
    if (affinity == NSTextSelectionAffinity::upstream && line > 0 && offset == lines[line]->characterRange().location)
        --line;
    return Line{fragment, *index, line};
}

std::optional<NSTextSelectionNavigation::Line> NSTextSelectionNavigation::lineAbove(const Line& line)
{
    if (line.index > 0) return Line{line.fragment, line.paragraph, line.index - 1};
    const NSTextContentStorage* storage = layoutManager_.textContentManager();
    if (!storage || line.paragraph == 0 || storage->paragraphs().empty()) return std::nullopt;
    auto fragment = layoutManager_.textLayoutFragmentForLocation(
        storage->paragraphs()[line.paragraph - 1]->elementRange()->location());
    if (!fragment || fragment->textLineFragments().empty()) return std::nullopt;
    // Coming from below, the line entered first in the previous paragraph is its last one.
    return Line{fragment, line.paragraph - 1, fragment->textLineFragments().size() - 1};
}

std::optional<NSTextSelectionNavigation::Line> NSTextSelectionNavigation::lineBelow(const Line& line)
{
    // This also reaches an extra line already laid out in the same fragment.
    if (line.index + 1 < line.fragment->textLineFragments().size())
        return Line{line.fragment, line.paragraph, line.index + 1};
    const NSTextContentStorage* storage = layoutManager_.textContentManager();
    if (!storage || storage->paragraphs().empty() || line.isExtra()) return std::nullopt;
    const auto& paragraphs = storage->paragraphs();
    if (line.paragraph + 1 < paragraphs.size()) {
        auto fragment = layoutManager_.textLayoutFragmentForLocation(paragraphs[line.paragraph + 1]->elementRange()->location());
        if (!fragment || fragment->textLineFragments().empty()) return std::nullopt;
        return Line{fragment, line.paragraph + 1, 0};
    }
    // Without a final separator the last line has nothing below it, and move then goes to the end
    // of the text. With one, lineAt lays out the extra line that follows.
    if (paragraphs.back()->separatorLength() == 0) return std::nullopt;
    return lineAt(documentEnd(), NSTextSelectionAffinity::downstream);
}

std::optional<NSTextSelectionNavigation::Line> NSTextSelectionNavigation::lineAtPoint(CGPoint point)
{
    const NSTextContentStorage* storage = layoutManager_.textContentManager();
    if (!storage) return std::nullopt;
    // A point above the text counts as on the first line, so its x still decides the caret. A
    // point that meets no fragment is treated as below the text and goes to the last line.
    if (point.y < 0 || storage->paragraphs().empty()) return lineAt(at(0), NSTextSelectionAffinity::downstream);
    auto fragment = layoutManager_.textLayoutFragmentForPosition(point);
    if (!fragment) return lineAt(documentEnd(), NSTextSelectionAffinity::downstream);
    auto index = storage->paragraphIndexForLocation(fragment->rangeInElement().location());
    const auto& lines = fragment->textLineFragments();
    if (!index || lines.empty()) return std::nullopt;
    // The line boxes are in the fragment's coordinates. With bottoms at 14 and 28, a y of 14
    // belongs to the second line, and a y past 28 stays on the last.
    CGFloat y = point.y - fragment->layoutFragmentFrame().origin.y;
    std::size_t line = 0;
    while (line + 1 < lines.size() && y >= lines[line]->typographicBounds().maxY()) ++line;
    return Line{fragment, *index, line};
}

NSTextLocation NSTextSelectionNavigation::clusterStep(NSTextLocation location, bool forward) const
{
    const NSTextContentStorage* storage = layoutManager_.textContentManager();
    if (!storage || storage->paragraphs().empty()) return location;
    // At either end of the text the location comes back unchanged, which callers read as nothing
    // to step over.
    if (forward ? location >= documentEnd() : location.offset() <= 0) return location;
    // The paragraph that holds the unit being stepped over.
    auto index = storage->paragraphIndexForLocation(forward ? location : at(location.offset() - 1));
    if (!index) return location;
    const auto& paragraph = *storage->paragraphs()[*index];
    const NSInteger base = paragraphStart(paragraph);
    // Clusters are sought in the whole string, separator included, so a step can cross from one
    // paragraph to the next. In "ab\ncd" a step back from 3 looks in the first paragraph and gives
    // 2.
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, toQString(paragraphString(paragraph)));
    clusters.setPosition(int(location.offset() - base));
    qsizetype next = forward ? clusters.toNextBoundary() : clusters.toPreviousBoundary();
    // Qt answers -1 when no boundary is left that way; the paragraph's edge is used instead.
    if (next < 0) next = forward ? qsizetype(paragraphString(paragraph).utf16().size()) : 0;
    return at(base + next);
}

NSTextLocation NSTextSelectionNavigation::scalarBefore(NSTextLocation location) const
{
    // Works on the storage's whole string, so no paragraph start has to be added.
    const NSTextStorage* text = layoutManager_.textContentManager() ? layoutManager_.textContentManager()->textStorage() : nullptr;
    if (!text || location.offset() <= 0) return location;
    const std::u16string& units = text->string().utf16();
    std::size_t end = std::min<std::size_t>(std::size_t(location.offset()), units.size());
    if (end == 0) return location;
    char16_t last = units[end - 1];
    // A surrogate pair and a CR LF pair must go as a whole, since half of one would be left
    // behind. Other sequences do come apart: with "e" and a combining accent, a step back from 2
    // gives 1, where clusterStep gives 0.
    bool pair = end >= 2 && ((last >= 0xDC00 && last <= 0xDFFF && units[end - 2] >= 0xD800 && units[end - 2] <= 0xDBFF) ||
                             (last == u'\n' && units[end - 2] == u'\r'));
    return at(NSInteger(end) - (pair ? 2 : 1));
}

NSTextLocation NSTextSelectionNavigation::wordStep(NSTextLocation location, bool forward)
{
    const NSTextContentStorage* storage = layoutManager_.textContentManager();
    if (!storage || storage->paragraphs().empty()) return location;
    if (!words_) words_ = std::make_unique<WordCache>();
    const auto& paragraphs = storage->paragraphs();
    if (forward) {
        // The end of the word the caret is in, or else of the next one.
        auto index = storage->paragraphIndexForLocation(location);
        if (!index) return documentEnd();
        NSInteger offset = location.offset() - paragraphStart(*paragraphs[*index]);
        // From the second paragraph on the offset is -1, so the first word found there matches. In
        // "ab cd", offset 1 gives 2 and offset 2 gives 5, because a caret at a word's end counts
        // as past it.
        for (std::size_t i = *index; i < paragraphs.size(); ++i, offset = -1) {
            for (const auto& [start, end] : words_->wordsOf(paragraphs[i])) {
                if (end > offset) return at(paragraphStart(*paragraphs[i]) + end);
            }
        }
        return documentEnd();
    }
    // The start of the word the caret is in, or else of the one before.
    if (location.offset() <= 0) return at(0);
    // Looking up the unit before the caret makes a caret at a paragraph's start search the
    // previous paragraph.
    auto index = storage->paragraphIndexForLocation(at(location.offset() - 1));
    if (!index) return at(0);
    NSInteger offset = location.offset() - paragraphStart(*paragraphs[*index]);
    // Counts down to paragraph 0 inclusive without the unsigned index wrapping. Earlier paragraphs
    // get the largest offset, so their last word matches. In "ab cd", offset 4 gives 3 and offset
    // 3 gives 0.
    for (std::size_t i = *index + 1; i-- > 0; offset = std::numeric_limits<NSInteger>::max()) {
        const auto& words = words_->wordsOf(paragraphs[i]);
        for (auto word = words.rbegin(); word != words.rend(); ++word) {
            if (word->first < offset) return at(paragraphStart(*paragraphs[i]) + word->first);
        }
    }
    return at(0);
}

NSTextLocation NSTextSelectionNavigation::paragraphStep(NSTextLocation location, bool forward) const
{
    const NSTextContentStorage* storage = layoutManager_.textContentManager();
    if (!storage || storage->paragraphs().empty()) return location;
    const auto& paragraphs = storage->paragraphs();
    auto index = storage->paragraphIndexForLocation(location);
    if (forward) {
        // The end of the paragraph's text, or else of the next paragraph's.
        if (!index) return documentEnd();
        for (std::size_t i = *index; i < paragraphs.size(); ++i) {
            NSInteger end = paragraphStart(*paragraphs[i]) + contentLength(*paragraphs[i]);
            // A caret already at the end of its text moves on: in "ab\ncd", 1 gives 2, and 2 gives
            // 5. An empty paragraph in between still counts as a stop.
            if (end > location.offset()) return at(end);
        }
        return documentEnd();
    }
    // The paragraph's start, or else the previous paragraph's; the empty line after a final separator counts.
    std::size_t i = index.value_or(paragraphs.size());
    NSInteger start = i < paragraphs.size() ? paragraphStart(*paragraphs[i]) : documentEnd().offset();
    // Inside a paragraph this is its own start; at the start, the one before it, if there is one.
    // In "ab\ncd", 4 gives 3, and 3 gives 0.
    if (start < location.offset() || i == 0) return at(start);
    return at(paragraphStart(*paragraphs[i - 1]));
}

// Moves a caret and answers with a caret, never a range. The caller's stickyX is read and set by
// moves between lines and cleared by the others.
NSTextSelection NSTextSelectionNavigation::move(NSTextLocation location, NSTextSelectionAffinity affinity,
                                                Direction direction, Destination destination,
                                                std::optional<double>& stickyX)
{
    const bool rightToLeft = isRightToLeftAt(location);
    const bool forward = isForward(direction, rightToLeft);
    auto caret = [](NSTextLocation to, NSTextSelectionAffinity toAffinity = NSTextSelectionAffinity::downstream) {
        return NSTextSelection(to, toAffinity);
    };

    if (isVertical(direction) && destination != Destination::paragraph) {
        auto line = lineAt(location, affinity);
        if (!line) return caret(location);
        // The x of the first vertical move is kept through the whole run. From x 80 over a line
        // only 30 wide, the caret lands at 30, but the next line is again searched at 80.
        double x = stickyX.value_or(line->x(location.offset() - line->base()));
        stickyX = x;
        auto target = direction == Direction::up ? lineAbove(*line) : lineBelow(*line);
        // Past the first or last line: the start or end of the text.
        NSTextSelection result = caret(direction == Direction::up ? at(0) : documentEnd());
        if (target) {
            auto [to, toAffinity] = target->locationAtX(x);
            result = caret(to, toAffinity);
        }
        // Kept on the result even past the first or last line, so a move back finds the old
        // column.
        result.setAnchorPositionOffset(x);
        return result;
    }
    stickyX.reset();

    switch (destination) {
    case Destination::character:
        if (direction == Direction::right || direction == Direction::left) {
            // Visual order inside the paragraph's layout, then on over its edge.
            if (auto line = lineAt(location, affinity); line && !line->isExtra() && line->fragment->textLayout()) {
                const QTextLayout& layout = *line->fragment->textLayout();
                int offset = int(location.offset() - line->base());
                // Qt's left and right follow the order on screen, which in mixed-direction text
                // differs from the order in the string. An unchanged position means the edge of
                // the paragraph's layout, and clusterStep then crosses into the neighbour.
                int moved = direction == Direction::right ? layout.rightCursorPosition(offset) : layout.leftCursorPosition(offset);
                if (moved != offset) return caret(at(line->base() + moved));
            }
        }
        return caret(clusterStep(location, forward));
    case Destination::word: return caret(wordStep(location, forward));
    case Destination::line: {
        auto line = lineAt(location, affinity);
        if (!line) return caret(location);
        if (!forward) return caret(at(line->base() + line->start()));
        // The end of a wrapped line is also the next line's start, so the caret must lean upstream
        // to show on the line it was sent to.
        bool wrapPoint = !line->endsParagraph() && line->end() > line->start();
        return caret(at(line->base() + line->end()),
                     wrapPoint ? NSTextSelectionAffinity::upstream : NSTextSelectionAffinity::downstream);
    }
    case Destination::paragraph: return caret(paragraphStep(location, forward));
    }
    return caret(location);
}

std::optional<NSTextSelection> NSTextSelectionNavigation::destinationSelectionForTextSelection(
    const NSTextSelection& selection, Direction direction, Destination destination, bool extending, bool)
{
    const auto& ranges = selection.textRanges();
    // Past this point the first and last range can be read; a selection without ranges has no
    // caret to move.
    if (ranges.empty() || !layoutManager_.textContentManager()) return std::nullopt;
    const NSTextLocation start = ranges.front().location(), end = ranges.back().endLocation();
    const bool isCaret = start == end;
    // A remembered x matters only to vertical moves, so a sideways move starts without it.
    std::optional<double> stickyX = isVertical(direction) ? selection.anchorPositionOffset() : std::nullopt;

    if (!extending) {
        if (isCaret) return move(start, selection.affinity(), direction, destination, stickyX);
        // A range collapses to the side the move goes to, and a longer move goes on from there.
        bool towardEnd = isForward(direction, isRightToLeftAt(start));
        NSTextLocation side = towardEnd ? end : start;
        // With 3 to 7 selected, a single step right in left-to-right text only drops the selection
        // and leaves the caret at 7.
        if (destination == Destination::character && !isVertical(direction)) return NSTextSelection(side, NSTextSelectionAffinity::downstream);
        return move(side, NSTextSelectionAffinity::downstream, direction, destination, stickyX);
    }

    // Without a recorded anchor, the affinity tells which end stays: upstream means the selection
    // was extended backward, so its end is fixed.
    NSTextLocation fixed = selection.anchorLocation().value_or(selection.affinity() == NSTextSelectionAffinity::upstream ? end : start);
    NSTextLocation moving = fixed == start ? end : start;
    NSTextSelection caret = move(moving, isCaret ? selection.affinity() : NSTextSelectionAffinity::downstream, direction,
                                 destination, stickyX);
    NSTextLocation to = caret.textRanges().front().location();
    // The moving end may cross the fixed one. With 5 fixed and the other end going from 6 to 2,
    // the range becomes 2 to 5 with upstream affinity, which keeps the fixed end recognisable next
    // time.
    NSTextSelection result({NSTextRange(std::min(fixed, to), std::max(fixed, to))},
                           to < fixed ? NSTextSelectionAffinity::upstream : NSTextSelectionAffinity::downstream,
                           selection.granularity());
    // Recorded so that the next extension starts from the same fixed end, and the x likewise for
    // further vertical moves.
    result.setAnchorLocation(fixed);
    result.setAnchorPositionOffset(caret.anchorPositionOffset());
    return result;
}

std::vector<NSTextRange> NSTextSelectionNavigation::deletionRangesForTextSelection(const NSTextSelection& selection,
                                                                                   Direction direction,
                                                                                   Destination destination,
                                                                                   bool allowsDecomposition)
{
    std::vector<NSTextRange> result;
    for (const auto& range : selection.textRanges()) {
        if (!range.isEmpty()) result.push_back(range);
    }
    // Selected text is deleted as it is, whatever the direction and destination. Only a selection
    // made up of carets goes on, and then its first caret is used.
    if (!result.empty() || selection.textRanges().empty()) return result;
    const NSTextContentStorage* storage = layoutManager_.textContentManager();
    if (!storage) return result;

    const NSTextLocation caret = selection.textRanges().front().location();
    const bool forward = isForward(direction, isRightToLeftAt(caret));
    NSTextLocation target = caret;
    switch (destination) {
    case Destination::character:
        // Deleting backward may take an accent and leave its letter. Deleting forward takes the
        // whole cluster, since the letter comes first.
        target = !forward && allowsDecomposition ? scalarBefore(caret) : clusterStep(caret, forward);
        break;
    case Destination::word: target = wordStep(caret, forward); break;
    case Destination::line:
        if (auto line = lineAt(caret, selection.affinity())) target = at(line->base() + (forward ? line->end() : line->start()));
        break;
    case Destination::paragraph:
        // After a final separator there is no paragraph, so the target stays at the caret and the
        // cluster step below takes over.
        if (auto index = storage->paragraphIndexForLocation(caret)) {
            const auto& paragraph = *storage->paragraphs()[*index];
            target = at(paragraphStart(paragraph) + (forward ? contentLength(paragraph) : 0));
        }
        break;
    }
    // Nothing up to the destination: the cluster beyond it, such as the separator at a paragraph's end.
    if (target == caret) target = clusterStep(caret, forward);
    // Still no movement means the caret is at the edge of the text, and the empty list says there
    // is nothing to delete.
    if (target == caret) return result;
    result.emplace_back(std::min(caret, target), std::max(caret, target));
    return result;
}

// Selects by what lies between two points on screen, so in mixed-direction text the result can be
// several separate ranges.
std::vector<NSTextRange> NSTextSelectionNavigation::visualRanges(NSTextLocation from, const Line& to, NSTextLocation toLocation)
{
    auto fromLine = lineAt(from, NSTextSelectionAffinity::downstream);
    // The plain range between the two locations, used when the fixed end cannot be placed on a
    // line.
    auto logical = std::vector<NSTextRange>{NSTextRange(std::min(from, toLocation), std::max(from, toLocation))};
    if (!fromLine) return logical;

    // The clusters of the line whose middle lies between the two x's, as ranges of the document.
    auto between = [](const Line& line, CGFloat low, CGFloat high) {
        std::vector<NSTextRange> ranges;
        QTextLine qt = line.qtLine();
        if (!qt.isValid()) return ranges;
        QString text = toQString(paragraphString(*line.fragment->textElement()));
        QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
        // Qt's x values are in the layout's coordinates; taking off the line's x there and adding
        // its place in the container makes them comparable with low and high.
        CGFloat origin = line.fragment->layoutFragmentFrame().origin.x + line.line().typographicBounds().origin.x - qt.x();
        for (NSInteger start = line.start(); start < line.end();) {
            clusters.setPosition(int(start));
            // Qt answers -1 when there is no further boundary, so the end is at least one unit on,
            // which keeps the loop moving. It is also held at the line's end.
            NSInteger end = std::min<NSInteger>(line.end(), std::max<qsizetype>(clusters.toNextBoundary(), start + 1));
            // The mean of the two edges is the same whichever way the cluster runs, so
            // left-to-right and right-to-left text need no separate case.
            CGFloat middle = origin + (qt.cursorToX(int(start), QTextLine::Leading) + qt.cursorToX(int(start), QTextLine::Trailing)) / 2;
            if (middle >= low && middle <= high) ranges.emplace_back(at(line.base() + start), at(line.base() + end));
            start = end;
        }
        return ranges;
    };
    // Stands for the open side of a line, the way the selection runs on.
    constexpr CGFloat far = std::numeric_limits<CGFloat>::max();
    const bool sameLine = fromLine->fragment == to.fragment && fromLine->index == to.index;
    std::vector<NSTextRange> ranges;
    if (sameLine) {
        CGFloat x0 = fromLine->x(from.offset() - fromLine->base()), x1 = to.x(toLocation.offset() - to.base());
        ranges = between(to, std::min(x0, x1), std::max(x0, x1));
    } else {
        const bool fromFirst = from < toLocation;
        const Line& first = fromFirst ? *fromLine : to;
        const Line& last = fromFirst ? to : *fromLine;
        NSTextLocation firstLocation = fromFirst ? from : toLocation, lastLocation = fromFirst ? toLocation : from;
        CGFloat firstX = first.x(firstLocation.offset() - first.base()), lastX = last.x(lastLocation.offset() - last.base());
        bool firstRightToLeft = isRightToLeftAt(firstLocation), lastRightToLeft = isRightToLeftAt(lastLocation);
        // The first line is taken from its caret to where reading goes on: to the right in a
        // left-to-right paragraph, to the left otherwise. The last line is taken the opposite way,
        // from where reading begins up to its caret.
        ranges = between(first, firstRightToLeft ? -far : firstX, firstRightToLeft ? firstX : far);
        // Whole lines between, with the separators.
        NSTextLocation middleStart = at(first.base() + first.end());
        NSTextLocation middleEnd = at(last.base() + last.start());
        // If the first line's text ends at 5 and the last line starts at 12, this adds 5 to 12.
        // Neighbouring lines of one paragraph meet at the wrap point and add nothing.
        if (middleStart < middleEnd) ranges.emplace_back(middleStart, middleEnd);
        auto tail = between(last, lastRightToLeft ? lastX : -far, lastRightToLeft ? far : lastX);
        ranges.insert(ranges.end(), tail.begin(), tail.end());
    }
    ranges = merged(std::move(ranges));
    // When no cluster's middle lies between the two points, a caret is given, so the selection
    // still has a range.
    if (ranges.empty()) return {NSTextRange(toLocation)};
    return ranges;
}

std::vector<NSTextSelection> NSTextSelectionNavigation::textSelectionsInteractingAtPoint(
    CGPoint point, NSTextLocation, const std::vector<NSTextSelection>& anchors, Modifier modifiers, bool selecting, CGRect)
{
    auto line = lineAtPoint(point);
    if (!line) return {};
    auto [location, affinity] = line->locationAtX(point.x);
    // Extending needs an earlier selection with at least one range; otherwise the point simply
    // sets a new caret.
    const bool extend = (modifiers & Modifier::extend) && selecting && !anchors.empty() && !anchors.front().textRanges().empty();
    if (!extend) return {NSTextSelection(location, affinity)};

    const NSTextSelection& anchor = anchors.front();
    const NSTextLocation start = anchor.textRanges().front().location(), end = anchor.textRanges().back().endLocation();
    // The recorded anchor comes first, so repeated calls during a drag keep pivoting on one
    // location. Without it, an upstream range keeps its end and others keep their start.
    NSTextLocation fixed = anchor.anchorLocation().value_or(
        start != end && anchor.affinity() == NSTextSelectionAffinity::upstream ? end : start);
    std::vector<NSTextRange> ranges = (modifiers & Modifier::visual)
                                          ? visualRanges(fixed, *line, location)
                                          : std::vector<NSTextRange>{NSTextRange(std::min(fixed, location), std::max(fixed, location))};
    NSTextSelection result(std::move(ranges),
                           location < fixed ? NSTextSelectionAffinity::upstream : NSTextSelectionAffinity::downstream,
                           anchor.granularity());
    // Visual ranges can begin or end elsewhere than at the fixed location, so it cannot be read
    // back from them and is stored.
    result.setAnchorLocation(fixed);
    return {result};
}

// The editing half of the input client view: commands, the three edits they come down to, marked text and
// the pasteboard. Every edit acts on all selections at once, from the last range to the first, in one
// editing transaction, and places the cursors from one pass over the edited ranges.

#include "vynTextUI/TextKit2/TextView/CClientInputTextView.h"

#include "AppKitGui/NSGeneralPasteboard.h"
#include "AppKitQt/NSSound.h"
#include "vynFoundationExtensions/ArrayExtensions.h"
#include "vynTextExtensions/NSTextContentStorage+Offsets.h"
#include "vynTextUI/AppKitLogger.h"
#include "vynTextUI/TextKit2/TextStackLogText.h"

#include <algorithm>

namespace qo {

namespace {

using Direction = NSTextSelectionNavigation::Direction;
using Destination = NSTextSelectionNavigation::Destination;

// A row pairs a command's selector name with the arguments that registerCommands passes to
// __deleteText or __moveSelection, so another command of either sort needs only a new row and no
// handler of its own.
struct NavigationCommand {
    const char* selector;
    Direction direction;
    Destination destination;
};

// No command extends the selection, and no deletion allows decomposition.
constexpr NavigationCommand deletionCommands[] = {
    {"deleteBackward:", Direction::backward, Destination::character},
    {"deleteForward:", Direction::forward, Destination::character},
    {"deleteToBeginningOfLine:", Direction::backward, Destination::line},
    {"deleteToEndOfLine:", Direction::forward, Destination::line},
    {"deleteToBeginningOfParagraph:", Direction::backward, Destination::paragraph},
    {"deleteToEndOfParagraph:", Direction::forward, Destination::paragraph},
    {"deleteWordBackward:", Direction::backward, Destination::word},
    {"deleteWordForward:", Direction::forward, Destination::word},
};

// Left and right stand beside backward and forward because they differ in right-to-left text: the
// first pair moves as seen on screen, the second in the order of the characters.
constexpr NavigationCommand moveCommands[] = {
    {"moveBackward:", Direction::backward, Destination::character},
    {"moveForward:", Direction::forward, Destination::character},
    {"moveLeft:", Direction::left, Destination::character},
    {"moveRight:", Direction::right, Destination::character},
    {"moveUp:", Direction::up, Destination::character},
    {"moveDown:", Direction::down, Destination::character},
    {"moveWordBackward:", Direction::backward, Destination::word},
    {"moveWordForward:", Direction::forward, Destination::word},
    {"moveWordLeft:", Direction::left, Destination::word},
    {"moveWordRight:", Direction::right, Destination::word},
};

// One row holds a single UTF-16 unit, from which the handler builds a string of length one.
struct InsertionCommand {
    const char* selector;
    char16_t character;
};

constexpr InsertionCommand insertionCommands[] = {
    {"insertNewline:", u'\n'},
    {"insertTab:", u'\t'},
};

// Bounds become start and length: 4 to 9 turns into location 4, length 5.
NSRange nsRange(const SUTF16Range& range) { return NSRange(range.lowerBound, range.upperBound - range.lowerBound); }

std::vector<NSRange> nsRanges(const std::vector<SUTF16Range>& ranges)
{
    std::vector<NSRange> result;
    result.reserve(ranges.size());
    for (const auto& range : ranges) result.push_back(nsRange(range));
    return result;
}

// A selection can hold several ranges, so they are flattened into one list, which is used for
// logging only.
std::vector<NSTextRange> allRanges(const std::vector<NSTextSelection>& selections)
{
    std::vector<NSTextRange> ranges;
    for (const auto& selection : selections)
        ranges.insert(ranges.end(), selection.textRanges().begin(), selection.textRanges().end());
    return ranges;
}

std::string logText(const std::vector<NSInteger>& offsets)
{
    std::string text = "[";
    // A size above 1 means that something follows the opening bracket, so the comma goes between
    // offsets only: 3 and 8 give "[3, 8]", no offsets give "[]".
    for (NSInteger offset : offsets) text += (text.size() > 1 ? ", " : "") + std::to_string(offset);
    return text + "]";
}

// The deletion ranges, ascending, cut at the text's end and with overlapping ones merged: deleting two
// overlapping ranges one after the other would remove characters that neither covered.
std::vector<SUTF16Range> mergedDeletionRanges(const std::vector<SUTF16Range>& ranges, NSInteger textLength)
{
    // The input must already ascend, because each range is compared with the last merged one only.
    // With a text of length 8, the ranges 2 to 6 and 4 to 9 become 2 to 6 and 4 to 8, and then the
    // single range 2 to 8.
    std::vector<SUTF16Range> merged;
    for (SUTF16Range range : ranges) {
        range.upperBound = std::min(range.upperBound, textLength);
        // The cut turns a range that starts past the end around, and it is dropped here: with
        // length 8, 9 to 11 becomes 9 to 8. One that starts exactly at the end stays as an empty
        // range, which the deletion skips.
        if (range.lowerBound > range.upperBound) continue;
        if (!merged.empty() && range.lowerBound < merged.back().upperBound) {
            // The maximum matters when the later range lies wholly inside the earlier one, whose
            // end must not shrink. Ranges that merely touch never get here and stay separate.
            merged.back().upperBound = std::max(merged.back().upperBound, range.upperBound);
            continue;
        }
        merged.push_back(range);
    }
    return merged;
}

// One item per deleted range, and one per selection that nothing was deleted at (a caret at an edge of the
// text), in document order: each cursor then stands where its deleted text began, shifted by what went before.
std::vector<SCursorAdjustmentItem> deletionItems(const std::vector<SUTF16Range>& selected,
                                                 const std::vector<SUTF16Range>& deleted)
{
    std::vector<SCursorAdjustmentItem> items;
    for (const auto& range : deleted)
        if (!range.isEmpty()) items.push_back({range, range.upperBound - range.lowerBound});
    // A selection counts as covered when its start lies in a deletion or on either edge of it.
    // Both edges are needed: for a caret at 5, a backward deletion is 4 to 5 and a forward one 5
    // to 6.
    for (const auto& range : selected) {
        const NSInteger start = range.lowerBound;
        const bool covered = std::any_of(deleted.begin(), deleted.end(), [&](const SUTF16Range& deletion) {
            return !deletion.isEmpty() && deletion.lowerBound <= start && start <= deletion.upperBound;
        });
        if (!covered) items.push_back({SUTF16Range(start, start), 0});
    }
    // The uncovered carets were appended after the deletions, so document order has to be
    // restored. Carets at 0 and 5 with a backward deletion give 4 to 5 first and then 0 to 0,
    // which belongs in front.
    std::stable_sort(items.begin(), items.end(), [](const SCursorAdjustmentItem& a, const SCursorAdjustmentItem& b) {
        return a.selection.lowerBound < b.selection.lowerBound;
    });
    return items;
}

// The targets that can be edited one after the other from the last: ascending, cut at the text's end,
// without those that start past it or overlap an earlier one, as a replacement range shifted to every cursor
// can make them.
std::vector<NSRange> editableTargets(std::vector<NSRange> targets, NSInteger textLength)
{
    // At equal locations the shorter range comes first, so a caret at 5 survives next to a range
    // that starts at 5. In the opposite order the range would move the edited end past the caret,
    // which would then be dropped.
    std::stable_sort(targets.begin(), targets.end(), [](const NSRange& a, const NSRange& b) {
        return a.location != b.location ? a.location < b.location : a.length < b.length;
    });
    std::vector<NSRange> kept;
    NSInteger editedUpTo = 0;
    for (const NSRange& target : targets) {
        // The edited end starts at 0, so this first test also rejects negative locations. With a
        // text of length 10, the targets (2, 4), (4, 3) and (8, 5) leave (2, 4) and (8, 2): the
        // second starts before 6, the third is cut.
        if (target.location < editedUpTo || target.location > textLength || target.length < 0) continue;
        // The location is at most the text length here, so the subtraction cannot go negative, and
        // no sum of location and length is formed before the cut.
        const NSRange cut(target.location, std::min(target.length, textLength - target.location));
        kept.push_back(cut);
        editedUpTo = NSMaxRange(cut);
    }
    return kept;
}

// Offsets inside the document, ends included, each once.
std::vector<NSInteger> cursorsInside(const std::vector<NSInteger>& offsets, const SUTF16Range& document)
{
    std::vector<NSInteger> inside;
    for (NSInteger offset : offsets)
        if (offset >= document.lowerBound && offset <= document.upperBound) inside.push_back(offset);
    return unique(inside);
}

} // namespace

void CClientInputTextView::registerCommands()
{
    // Each handler keeps its own copy of the row together with a pointer to this view, on which
    // the action is registered.
    for (const auto& command : deletionCommands)
        implementAction(command.selector, [this, command](NSObject*) {
            __deleteText(command.direction, command.destination, false);
        });
    for (const auto& command : moveCommands)
        implementAction(command.selector, [this, command](NSObject*) {
            __moveSelection(command.direction, command.destination, false);
        });
    // The character goes the way of typed text: without a mark selection it is inserted at every
    // selection, or takes the place of the marked ranges when there are some.
    for (const auto& command : insertionCommands)
        implementAction(command.selector, [this, command](NSObject*) {
            __changeText(ETextInput::string(NSString(std::u16string(1, command.character))), std::nullopt, std::nullopt);
        });
    implementAction("selectAll:", [this](NSObject* sender) { selectAll(sender); });
    implementAction("cut:", [this](NSObject* sender) { cut(sender); });
    implementAction("copy:", [this](NSObject* sender) { copy(sender); });
    implementAction("paste:", [this](NSObject* sender) { paste(sender); });
}

// Asks the navigation for a destination for each selection on its own and installs the results
// together. A selection without a destination is missing from the new set.
void CClientInputTextView::__moveSelection(Direction direction, Destination destination, bool isExtending)
{
    CTextStack& stack = *_textStack();
    NSTextLayoutManager& layoutManager = *stack.textLayoutManager;
    const std::vector<NSTextSelection> old = layoutManager.textSelections();
    std::vector<NSTextSelection> moved;
    for (const auto& selection : old)
        if (auto destinationSelection = stack.textSelectionNavigation().destinationSelectionForTextSelection(
                selection, direction, destination, isExtending, false))
            moved.push_back(std::move(*destinationSelection));
    // Cursors that were apart can arrive at the same place, for instance at the start of the text,
    // and must not stay there twice.
    moved = _uniqueSelections(moved);
    appKitLogger().verbose("Will move selection.", LogDetails{{"old", logText(allRanges(old))}, {"new", logText(allRanges(moved))}},
                           "TIC");
    layoutManager.setTextSelections(std::move(moved));
    _discardMarkedText();
    // A move changes no content and so requests no layout pass, which is what refreshes the
    // cursors after an edit; here they are refreshed directly, and after the new selections are
    // set.
    _updateCursors();
    _updateSelectionHighlights();
}

// Turns each selection into the range to delete, removes these ranges, and works out the cursors
// from the offsets as they were before the edit.
void CClientInputTextView::__deleteText(Direction direction, Destination destination, bool allowsDecomposition)
{
    CTextStack& stack = *_textStack();
    const std::vector<NSTextSelection> selections = stack.textLayoutManager->textSelections();
    // Both lists must be taken before the transaction, since they describe the text that is about
    // to change.
    const std::vector<SUTF16Range> selected = stack.offsetRanges(selections, ETextRangeSortOrder::ascending);
    const std::vector<SUTF16Range> deleted = mergedDeletionRanges(
        stack.deletionOffsetRanges(selections, direction, destination, allowsDecomposition), stack.textStorage->length());

    stack.textContentStorage->performEditingTransaction([&] {
        // Going from the last range to the first keeps the offsets of the ranges still to be
        // deleted valid. Empty ranges stem from carets with nothing to delete.
        for (auto range = deleted.rbegin(); range != deleted.rend(); ++range)
            if (!range->isEmpty()) stack.textStorage->replaceCharactersInRange(nsRange(*range), NSString());
    });

    const bool forward = direction == Direction::forward || direction == Direction::right;
    // Read after the transaction, so that the cursors are limited to the shortened text.
    const SUTF16Range document = documentOffsets(*stack.textContentStorage);
    const std::vector<NSInteger> cursors = cursorsInside(
        SCursorAdjustmentItem::cursorOffsets(deletionItems(selected, deleted),
                                             forward ? ECursorAdjustmentMode::forwardDeletion : ECursorAdjustmentMode::backwardDeletion,
                                             document),
        document);
    appKitLogger().verbose("Did removed text.",
                           LogDetails{{"selection", logText(nsRanges(selected))},
                                      {"deletion", logText(nsRanges(deleted))},
                                      {"cursors", logText(cursors)}},
                           "TIC");
    _discardMarkedText();
    // The offsets count in the new text, so they can be set only now; didChangeContent comes last
    // because its layout pass places the cursor layers from these selections.
    _setCursors(cursors);
    stack.textSelectionNavigation().flushLayoutCache();
    didChangeContent();
}

// Picks the kind of change, then the ranges it applies to, edits them from the last to the first,
// and finally sets cursors behind the inserted text. Of markSelection only its presence decides
// anything: it tells marked text from plain insertion.
void CClientInputTextView::__changeText(const ETextInput& text, std::optional<NSRange> markSelection,
                                        std::optional<NSRange> replacementRange)
{
    const NSString& string = text.plainString();
    const NSInteger length = string.length();
    appKitLogger().verbose("Will change text.",
                           LogDetails{{"string", string.utf8()},
                                      {"markedRanges", logText(markedRanges_)},
                                      {"replacementRange", logText(replacementRange)},
                                      {"markSelection", logText(markSelection)}},
                           "TIC");
    const bool hasMarked = !markedRanges_.empty();
    EChangeTextKind kind = EChangeTextKind::insertText;
    if (markSelection) {
        // New marked text over marked text changes nothing: the input context ends the old one first.
        if (length > 0 && hasMarked) return;
        kind = length > 0 ? EChangeTextKind::markText : EChangeTextKind::dropMarkedText;
    } else if (hasMarked) {
        // Typed text that arrives while text is marked replaces the marked ranges instead of the
        // selections.
        kind = EChangeTextKind::commitMarkedText;
    }

    CTextStack& stack = *_textStack();
    // Ascending order makes the first entry the range that selectedRange reports, and the shift
    // below is measured from it.
    const std::vector<SUTF16Range> selected = stack.offsetRanges(stack.textLayoutManager->textSelections(), ETextRangeSortOrder::ascending);
    if (selected.empty()) return;
    std::vector<NSRange> targets = nsRanges(selected);
    if (replacementRange) {
        // The replacement range is taken at every cursor, at the same distance from each.
        const NSInteger shift = replacementRange->location - targets.front().location;
        std::vector<NSRange> shifted;
        for (const NSRange& target : targets) {
            NSInteger location = 0;
            // A cursor whose shifted location does not fit an integer is left out, while the
            // others are still edited.
            if (__builtin_add_overflow(target.location, shift, &location)) continue;
            shifted.emplace_back(location, replacementRange->length);
        }
        targets = std::move(shifted);
    }
    // This overrides the selections and a replacement range alike. Dropping without marked ranges
    // leaves no targets and ends at the beep below.
    if (kind == EChangeTextKind::dropMarkedText || kind == EChangeTextKind::commitMarkedText) targets = markedRanges_;
    NSTextStorage& storage = *stack.textStorage;
    targets = editableTargets(std::move(targets), storage.length());
    if (targets.empty()) {
        NSSound::beep();
        return;
    }

    stack.textContentStorage->performEditingTransaction([&] {
        for (auto target = targets.rbegin(); target != targets.rend(); ++target) {
            if (const NSAttributedString* attributed = text.attributedStringValue()) storage.replaceCharactersInRange(*target, *attributed);
            else storage.replaceCharactersInRange(*target, string);
            // Empty text, as from cut or dropped marked text, leaves no inserted range to give
            // attributes to or take them from.
            if (length == 0) continue;
            const NSRange inserted(target->location, length);
            // Plain text takes on the attributes of the characters it replaces, as in
            // NSMutableAttributedString, so committed text would otherwise keep the look of marked
            // text.
            if (kind == EChangeTextKind::commitMarkedText)
                for (const auto& attribute : markedTextAttributes_) storage.removeAttribute(attribute.first, inserted);
            if (kind == EChangeTextKind::markText) storage.addAttributes(markedTextAttributes_, inserted);
        }
    });

    std::vector<SCursorAdjustmentItem> items;
    items.reserve(targets.size());
    // The ranges are those before the edit, paired with the inserted length; deletionItems pairs
    // its ranges with the removed length instead.
    for (const NSRange& target : targets) items.push_back({SUTF16Range(target.location, NSMaxRange(target)), length});
    const SUTF16Range document = documentOffsets(*stack.textContentStorage);
    const std::vector<NSInteger> cursors =
        cursorsInside(SCursorAdjustmentItem::cursorOffsets(items, ECursorAdjustmentMode::replacement, document), document);
    std::vector<NSRange> newSelections;
    for (NSInteger cursor : cursors) newSelections.emplace_back(cursor, 0);
    // Each cursor stands at the end of its inserted text, so the marked range reaches back from it
    // by the length. Inserting 4 characters at (3, 0) and (7, 2) puts cursors at 7 and 15 and
    // marks (3, 4) and (11, 4).
    if (kind == EChangeTextKind::markText) {
        markedRanges_.clear();
        for (NSInteger cursor : cursors) markedRanges_.emplace_back(cursor - length, length);
    } else {
        // Not called for newly marked text, because it would also tell the input context to give
        // up the composition that has just begun.
        _discardMarkedText();
    }
    appKitLogger().verbose("Changed at cursors positions.",
                           LogDetails{{"selectionsOld", logText(nsRanges(selected))},
                                      {"selectionsNew", logText(newSelections)},
                                      {"marked", logText(markedRanges_)}},
                           "TIC");
    _setSelectedRanges(newSelections);
    // Positions the navigation has cached belong to the text before the edit.
    stack.textSelectionNavigation().flushLayoutCache();
    didChangeContent();
}

void CClientInputTextView::_setCursors(const std::vector<NSInteger>& offsets)
{
    std::vector<NSRange> ranges;
    ranges.reserve(offsets.size());
    for (NSInteger offset : offsets) ranges.emplace_back(offset, 0);
    _setSelectedRanges(ranges);
}

// Gives every range a selection of its own, so each can move and be edited separately. It touches
// neither marked text nor cursor layers; the callers see to both.
void CClientInputTextView::_setSelectedRanges(const std::vector<NSRange>& ranges)
{
    CTextStack& stack = *_textStack();
    std::vector<NSTextSelection> selections;
    for (const NSRange& range : ranges) {
        NSInteger end = 0;
        // A range whose end overflows, or that the content storage cannot locate, is skipped; if
        // none is left, the view has no selection.
        if (__builtin_add_overflow(range.location, range.length, &end)) continue;
        if (auto textRange = textRangeFromOffset(*stack.textContentStorage, range.location, end))
            selections.emplace_back(std::vector{*textRange}, NSTextSelectionAffinity::downstream, NSTextSelectionGranularity::character);
    }
    stack.textLayoutManager->setTextSelections(std::move(selections));
}

// Replaces all selections by a single one over the whole document, so several cursors collapse
// into one range.
void CClientInputTextView::selectAll(NSObject*)
{
    NSTextLayoutManager& layoutManager = *_textStack()->textLayoutManager;
    layoutManager.setTextSelections(
        {NSTextSelection({layoutManager.documentRange()}, NSTextSelectionAffinity::downstream, NSTextSelectionGranularity::line)});
    _discardMarkedText();
    _updateCursors();
    _updateSelectionHighlights();
}

std::optional<NSString> CClientInputTextView::selectedTextToCopy(const char* logMessage)
{
    CTextStack& stack = *_textStack();
    std::vector<NSTextRange> ranges = stack.selectedTextRanges(ETextRangeSortOrder::ascending);
    appKitLogger().verbose(logMessage, LogDetails{{"selectedRanges", logText(ranges)}});
    // Carets carry no text and would add blank lines to the joined result; when only carets are
    // selected, the beep replaces the copy.
    std::erase_if(ranges, [](const NSTextRange& range) { return range.isEmpty(); });
    if (ranges.empty()) {
        NSSound::beep();
        return std::nullopt;
    }
    std::u16string joined;
    const std::vector<NSString> parts = stack.strings(ranges);
    // The line break goes between parts only: "ab" and "cd" give "ab", a line break and "cd".
    for (std::size_t index = 0; index < parts.size(); ++index) {
        if (index > 0) joined += u'\n';
        joined += parts[index].utf16();
    }
    return NSString(joined);
}

void CClientInputTextView::copy(NSObject*)
{
    if (auto text = selectedTextToCopy("::copy")) _textStack()->copyToPasteboard(*text);
}

// The text is deleted only after it has been handed to the pasteboard, and not at all when there
// was nothing to copy.
void CClientInputTextView::cut(NSObject*)
{
    auto text = selectedTextToCopy("::cut");
    if (!text) return;
    _textStack()->copyToPasteboard(*text);
    __changeText(ETextInput::string(NSString()), std::nullopt, std::nullopt);
}

// Takes the plain string only, and puts the whole of it at each cursor; without a string on the
// pasteboard nothing happens.
void CClientInputTextView::paste(NSObject*)
{
    if (auto string = NSGeneralPasteboard::general().stringForType(NSPasteboardTypeString))
        __changeText(ETextInput::string(NSString(*string)), std::nullopt, std::nullopt);
}

} // namespace qo

/*
 * Keeps the vertical layout of a text: one slot per paragraph in fragments_ and heights_, and
 * running sums of the heights in tops_. Fragments are made and laid out on demand by
 * laidOutFragmentAt(); until then a slot is null and its height an estimate. Every change of a
 * height cuts back validTops_, the number of leading tops that still hold, and top() fills in the
 * rest when asked. Edits arrive through paragraphsReplaced(), which must keep the slots in step
 * with the content storage's paragraphs. Lookups, enumeration and segments build on these arrays,
 * and an empty text has a separate fragment outside them.
 */
#include "TextKit/NSTextLayoutManager.h"

#include "AppKitGui/QtConversions.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace {

// Line and paragraph separators and the no-break space count too; highlights stop before a run of
// these at a line's end.
bool isTrailingSpace(char16_t unit)
{
    return unit == u' ' || unit == u'\t' || unit == u'\n' || unit == u'\r' || unit == 0x2029 || unit == 0x2028 ||
           unit == 0xA0;
}

} // namespace

// Null asks the layout manager to make a plain NSTextLayoutFragment itself.
std::shared_ptr<NSTextLayoutFragment> NSTextLayoutManagerDelegate::textLayoutManagerTextLayoutFragmentForLocation(
    NSTextLayoutManager&, NSTextLocation, const std::shared_ptr<NSTextParagraph>&)
{
    return nullptr;
}

// tops_ starts with one entry because it is always one longer than the paragraphs: the top of the
// first, then the bottom of each.
NSTextLayoutManager::NSTextLayoutManager()
    : container_(std::make_shared<NSTextContainer>()),
      navigation_(std::make_unique<NSTextSelectionNavigation>(*this)),
      viewportController_(std::make_unique<NSTextViewportLayoutController>(*this)),
      tops_{0}
{
    container_->setTextLayoutManager(this);
}

// Fragments and the container are shared and may outlive the manager, so their plain pointers to
// it are cleared. A container that has since gone to another manager is left alone.
NSTextLayoutManager::~NSTextLayoutManager()
{
    if (container_ && container_->textLayoutManager() == this) container_->setTextLayoutManager(nullptr);
    for (const auto& fragment : fragments_) {
        if (fragment) fragment->setTextLayoutManager(nullptr);
    }
}

void NSTextLayoutManager::setTextContentManager(NSTextContentStorage* storage)
{
    // Set before paragraphsReplaced() below, which reads the new storage's paragraphs to estimate
    // their heights.
    contentStorage_ = storage;
    for (const auto& fragment : fragments_) {
        if (fragment) fragment->setTextLayoutManager(nullptr);
    }
    fragments_.clear();
    heights_.clear();
    tops_ = {0};
    validTops_ = 1;
    emptyFragment_.reset();
    // With the arrays emptied, this counts as an insertion of the whole new text.
    paragraphsReplaced(0, 0, paragraphCount());
}

void NSTextLayoutManager::setTextContainer(std::shared_ptr<NSTextContainer> container)
{
    if (container_ && container_->textLayoutManager() == this) container_->setTextLayoutManager(nullptr);
    container_ = std::move(container);
    if (container_) container_->setTextLayoutManager(this);
    // Forces the next followContainerWidth() to act even if the new container is as wide as the
    // old one, since its padding may differ.
    laidOutWidth_ = -1;
}

void NSTextLayoutManager::setDelegate(NSTextLayoutManagerDelegate* delegate)
{
    delegate_.set(delegate);
    // Drops the fragments made so far, so that the new delegate is asked for each again. The empty
    // document's fragment is not in fragments_ and needs its own reset.
    invalidateLayoutForRange(documentRange());
    emptyFragment_.reset();
}

NSTextRange NSTextLayoutManager::documentRange() const
{
    return contentStorage_ ? contentStorage_->documentRange() : NSTextRange(NSTextLocation(0));
}

std::size_t NSTextLayoutManager::paragraphCount() const { return contentStorage_ ? contentStorage_->paragraphs().size() : 0; }

// 0 means no wrapping, as in LayoutParameters; a missing container counts as unlimited.
CGFloat NSTextLayoutManager::wrappingWidth() const
{
    if (!container_ || container_->size().width >= NSTextContainerLargestSize) return 0;
    return container_->size().width;
}

// A new width lays every fragment out again, keeping the objects.
void NSTextLayoutManager::followContainerWidth()
{
    // The default font is measured once; a line height of 0 marks that it has not been yet. The
    // estimates need both numbers.
    if (lineHeight_ == 0) {
        QFontMetricsF metrics(toQFont(defaultFont_));
        lineHeight_ = metrics.height();
        averageCharacterWidth_ = metrics.averageCharWidth();
    }
    CGFloat width = wrappingWidth();
    // Cheap when nothing changed, so methods that need current heights can call it first each
    // time.
    if (width == laidOutWidth_) return;
    laidOutWidth_ = width;
    for (std::size_t i = 0; i < fragments_.size(); ++i) {
        if (fragments_[i] && fragments_[i]->state() == NSTextLayoutFragmentState::layoutAvailable) fragments_[i]->invalidateLayout();
        setHeight(i, estimatedHeight(i));
    }
}

// Guesses the number of lines from the length: 200 units of average width 7 in a width of 500 give
// 2.8, so 3 lines, and with a line height of 16 the estimate is 48. An empty or unwrapped
// paragraph counts as one line. The font must have been measured already.
CGFloat NSTextLayoutManager::estimatedHeight(std::size_t index) const
{
    CGFloat width = wrappingWidth();
    NSInteger length = contentStorage_->paragraphs()[index]->elementRange()->length();
    CGFloat lines = width > 0 ? std::max<CGFloat>(1, std::ceil(CGFloat(length) * averageCharacterWidth_ / width)) : 1;
    return lines * lineHeight_;
}

// Extends the valid tops up to the index. With heights 10, 20, 30 and one valid top, top(2) sets
// tops_[1] to 10 and tops_[2] to 30. An index equal to the number of paragraphs is allowed and
// gives the total height.
CGFloat NSTextLayoutManager::top(std::size_t index)
{
    for (; validTops_ <= index; ++validTops_) tops_[validTops_] = tops_[validTops_ - 1] + heights_[validTops_ - 1];
    return tops_[index];
}

void NSTextLayoutManager::setHeight(std::size_t index, CGFloat height)
{
    if (heights_[index] == height) return;
    heights_[index] = height;
    // The paragraph's own top depends only on the heights before it and stays valid: a change at
    // index 2 keeps tops 0 to 2.
    validTops_ = std::min(validTops_, index + 1);
}

// Expects the content storage to hold the new paragraphs already, while the arrays here still
// match the old ones. Fragments outside the replaced run are kept, apart from the one handled
// below.
void NSTextLayoutManager::paragraphsReplaced(std::size_t first, std::size_t removed, std::size_t added)
{
    navigation_->flushLayoutCache();
    if (lineHeight_ == 0) followContainerWidth();
    // The old last paragraph's empty line after its separator goes when paragraphs follow it.
    if (first == fragments_.size() && first > 0 && added > 0 && fragments_[first - 1] &&
        fragments_[first - 1]->hasExtraLineFragment()) {
        fragments_[first - 1]->setTextLayoutManager(nullptr);
        fragments_[first - 1].reset();
    }
    for (std::size_t i = first; i < first + removed && i < fragments_.size(); ++i) {
        // Someone may still hold a removed fragment; once detached it no longer asks this manager
        // for its top.
        if (fragments_[i]) fragments_[i]->setTextLayoutManager(nullptr);
    }
    auto from = std::ptrdiff_t(std::min(first, fragments_.size()));
    auto to = std::ptrdiff_t(std::min(first + removed, fragments_.size()));
    fragments_.erase(fragments_.begin() + from, fragments_.begin() + to);
    heights_.erase(heights_.begin() + from, heights_.begin() + to);
    fragments_.insert(fragments_.begin() + from, added, nullptr);
    heights_.insert(heights_.begin() + from, added, 0);
    for (std::size_t i = std::size_t(from); i < std::size_t(from) + added; ++i) heights_[i] = estimatedHeight(i);
    // The paragraph before the change may just have lost its fragment above, and its old height
    // included the extra line.
    if (first > 0 && first - 1 < fragments_.size() && !fragments_[first - 1]) heights_[first - 1] = estimatedHeight(first - 1);
    tops_.resize(fragments_.size() + 1);
    // The top at first is not kept, as the height before it may have changed above: with first 3,
    // only tops 0 to 2 stay. The top of the first paragraph is always 0, hence at least 1.
    validTops_ = std::min(validTops_, std::max<std::size_t>(1, first));
    if (!fragments_.empty()) emptyFragment_.reset();
}

// Finds the slot by location, then checks that it holds this very object. A fragment that was
// replaced, or the one for the empty document, therefore has no index.
std::optional<std::size_t> NSTextLayoutManager::indexOf(const NSTextLayoutFragment& fragment) const
{
    if (!contentStorage_) return std::nullopt;
    auto index = contentStorage_->paragraphIndexForLocation(fragment.rangeInElement().location());
    if (!index || *index >= fragments_.size() || fragments_[*index].get() != &fragment) return std::nullopt;
    return index;
}

CGFloat NSTextLayoutManager::topOfLayoutFragment(const NSTextLayoutFragment& fragment)
{
    auto index = indexOf(fragment);
    return index ? top(*index) : 0;
}

void NSTextLayoutManager::layoutFragmentInvalidated(const NSTextLayoutFragment& fragment)
{
    if (auto index = indexOf(fragment)) setHeight(*index, estimatedHeight(*index));
}

// Makes the fragment if needed but does not lay it out. The reference points into fragments_ and
// is good only until that vector changes.
const std::shared_ptr<NSTextLayoutFragment>& NSTextLayoutManager::fragmentAt(std::size_t index)
{
    auto& fragment = fragments_[index];
    if (fragment) return fragment;
    const auto& paragraph = contentStorage_->paragraphs()[index];
    if (auto* delegate = delegate_.get()) {
        fragment = delegate->textLayoutManagerTextLayoutFragmentForLocation(*this, paragraph->elementRange()->location(),
                                                                           paragraph);
    }
    if (!fragment) fragment = std::make_shared<NSTextLayoutFragment>(paragraph, paragraph->elementRange());
    fragment->setTextLayoutManager(this);
    return fragment;
}

const std::shared_ptr<NSTextLayoutFragment>& NSTextLayoutManager::laidOutFragmentAt(std::size_t index, bool extraLine)
{
    // Comes first because a changed width invalidates fragments, which the state check below must
    // see.
    followContainerWidth();
    const auto& fragment = fragmentAt(index);
    bool last = index + 1 == fragments_.size();
    // Only a last paragraph with a separator can have the extra line. Once it has one it keeps it
    // even when the caller does not ask, so that callers with different wishes don't lay it out
    // again in turn.
    bool wantsExtra = last && (extraLine || fragment->hasExtraLineFragment()) && fragment->textElement()->separatorLength() > 0;
    if (fragment->state() != NSTextLayoutFragmentState::layoutAvailable || wantsExtra != fragment->hasExtraLineFragment()) {
        fragment->layout({wrappingWidth(), container_ ? container_->lineFragmentPadding() : 0, &defaultFont_, wantsExtra});
        // Replaces the estimate with the measured height, which may move the tops of the
        // paragraphs after it.
        setHeight(index, fragment->height());
    }
    return fragment;
}

// Stands in for the missing paragraph of an empty text with a zero-length one at location 0, so
// that an empty text still has a line. It is reused until it is reset or invalidated.
std::shared_ptr<NSTextLayoutFragment> NSTextLayoutManager::emptyDocumentFragment()
{
    followContainerWidth();
    if (!emptyFragment_ || emptyFragment_->state() != NSTextLayoutFragmentState::layoutAvailable) {
        auto paragraph = std::make_shared<NSTextParagraph>(NSAttributedString());
        paragraph->setElementRange(NSTextRange(NSTextLocation(0)));
        paragraph->setTextContentManager(contentStorage_);
        if (auto* delegate = delegate_.get())
            emptyFragment_ = delegate->textLayoutManagerTextLayoutFragmentForLocation(*this, NSTextLocation(0), paragraph);
        if (!emptyFragment_) emptyFragment_ = std::make_shared<NSTextLayoutFragment>(paragraph, paragraph->elementRange());
        emptyFragment_->layout({wrappingWidth(), container_ ? container_->lineFragmentPadding() : 0, &defaultFont_, false});
    }
    return emptyFragment_;
}

// Lays out each fragment just before the block sees it. Answers the far edge of the last fragment
// visited, its start in reverse and its end otherwise, even when the enumeration ran through; none
// means that nothing was visited.
std::optional<NSTextLocation> NSTextLayoutManager::enumerateTextLayoutFragmentsFromLocation(
    std::optional<NSTextLocation> location, NSTextLayoutFragmentEnumerationOptions options, const FragmentBlock& block)
{
    const bool reverse = options & NSTextLayoutFragmentEnumerationOptions::reverse;
    const bool extra = options & NSTextLayoutFragmentEnumerationOptions::ensuresExtraLineFragment;
    const std::size_t count = paragraphCount();
    if (count == 0) {
        if (!extra) return std::nullopt;
        block(emptyDocumentFragment());
        return NSTextLocation(0);
    }
    std::size_t index = reverse ? count - 1 : 0;
    if (location) {
        auto found = contentStorage_->paragraphIndexForLocation(*location);
        // The end of a text that ends in a separator is in the last fragment's extra line.
        if (!found && location->offset() == contentStorage_->documentRange().endLocation().offset() && (reverse || extra))
            found = count - 1;
        if (!found) return std::nullopt;
        index = *found;
    }
    for (std::size_t i = index;; reverse ? --i : ++i) {
        // A copy of the pointer, not a reference, keeps the fragment alive if the block makes the
        // manager drop it.
        std::shared_ptr<NSTextLayoutFragment> fragment = laidOutFragmentAt(i, extra);
        NSTextRange range = fragment->rangeInElement();
        bool more = block(fragment);
        // The end is tested before the index moves, since an unsigned 0 would wrap around in
        // reverse.
        if (!more || (reverse ? i == 0 : i + 1 == count)) return reverse ? range.location() : range.endLocation();
    }
}

void NSTextLayoutManager::ensureLayoutForRange(const NSTextRange& range)
{
    enumerateTextLayoutFragmentsFromLocation(range.location(), NSTextLayoutFragmentEnumerationOptions::ensuresLayout,
                                             [&](const auto& fragment) {
                                                 // Goes on until a fragment reaches the range's end.
                                                 // With paragraphs 0-10, 10-20 and 20-30, the range
                                                 // 5-20 lays out the first two.
                                                 return fragment->rangeInElement().endLocation() < range.endLocation();
                                             });
}

// Only y decides; x is ignored. The search uses the heights known at the time, measured or
// estimated.
std::shared_ptr<NSTextLayoutFragment> NSTextLayoutManager::textLayoutFragmentForPosition(CGPoint position)
{
    const std::size_t count = paragraphCount();
    if (count == 0) return position.y >= 0 && position.y < emptyDocumentFragment()->height() ? emptyFragment_ : nullptr;
    followContainerWidth();
    // Calling top(count) also brings every top up to date, which the binary search below relies
    // on.
    if (position.y < 0 || position.y >= top(count)) return nullptr;
    auto after = std::upper_bound(tops_.begin(), tops_.begin() + std::ptrdiff_t(count) + 1, position.y);
    // The last paragraph whose top is not below the position: with tops 0, 20, 50 and y 20,
    // upper_bound finds 50 at index 2, so the index is 1.
    std::size_t index = std::size_t(after - tops_.begin()) - 1;
    return laidOutFragmentAt(index, false);
}

std::shared_ptr<NSTextLayoutFragment> NSTextLayoutManager::textLayoutFragmentForLocation(NSTextLocation location)
{
    const std::size_t count = paragraphCount();
    if (count == 0) return location.offset() == 0 ? emptyDocumentFragment() : nullptr;
    auto index = contentStorage_->paragraphIndexForLocation(location);
    // The end of a text that ends in a separator lies in no paragraph and counts as part of the
    // last one.
    if (!index && location == documentRange().endLocation()) index = count - 1;
    if (!index) return nullptr;
    return laidOutFragmentAt(*index, false);
}

// Unlike a fragment's own invalidateLayout(), this drops the objects, so the delegate is asked
// again when they are next needed. Slots without a fragment are skipped, as their heights are
// estimates already.
void NSTextLayoutManager::invalidateLayoutForRange(const NSTextRange& range)
{
    if (!contentStorage_) return;
    const auto& paragraphs = contentStorage_->paragraphs();
    for (std::size_t i = 0; i < fragments_.size(); ++i) {
        if (!fragments_[i] || !paragraphs[i]->elementRange()->intersectsWithTextRange(range)) continue;
        fragments_[i]->setTextLayoutManager(nullptr);
        fragments_[i].reset();
        setHeight(i, estimatedHeight(i));
    }
}

// Reports one rectangle per line that the range touches, in the container's coordinates, until the
// block answers false. An empty range gives a single rectangle of no width, the place of a caret.
void NSTextLayoutManager::enumerateTextSegmentsInRange(const NSTextRange& range, NSTextLayoutManagerSegmentType type,
                                                       NSTextLayoutManagerSegmentOptions options, const SegmentBlock& block)
{
    if (!container_) return;
    const bool rangeNotRequired = options == NSTextLayoutManagerSegmentOptions::rangeNotRequired;
    const std::size_t count = paragraphCount();
    std::optional<std::size_t> first = count ? contentStorage_->paragraphIndexForLocation(range.location()) : std::nullopt;
    // True after a final separator: in "ab\n" location 3 belongs to no paragraph, so the last one
    // is laid out with its extra line to give the caret a place.
    bool atEnd = !first && count > 0 && range.location() == documentRange().endLocation();
    if (atEnd) first = count - 1;

    // One line's segment: offsets within the fragment's paragraph.
    auto report = [&](const NSTextLayoutFragment& fragment, const NSTextLineFragment& line, NSInteger start, NSInteger end) {
        // Adds up three origins: the fragment in the container, the line in the fragment and the
        // character in the line.
        CGRect frame = fragment.layoutFragmentFrame();
        CGRect bounds = line.typographicBounds();
        CGFloat x0 = line.locationForCharacterAtIndex(start).x, x1 = line.locationForCharacterAtIndex(end).x;
        CGRect segment(frame.origin.x + bounds.origin.x + x0, frame.origin.y + bounds.origin.y, x1 - x0, bounds.size.height);
        NSInteger base = fragment.rangeInElement().location().offset();
        std::optional<NSTextRange> segmentRange;
        if (!rangeNotRequired) segmentRange = NSTextRange(NSTextLocation(base + start), NSTextLocation(base + end));
        return block(segmentRange, segment, line.glyphOrigin().y, *container_);
    };

    if (range.isEmpty()) {
        std::shared_ptr<NSTextLayoutFragment> fragment =
            count == 0 ? (range.location().offset() == 0 ? emptyDocumentFragment() : nullptr)
                       : (first ? laidOutFragmentAt(*first, atEnd) : nullptr);
        if (!fragment) return;
        NSInteger offset = range.location().offset() - fragment->rangeInElement().location().offset();
        const auto& lines = fragment->textLineFragments();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            NSRange characters = lines[i]->characterRange();
            // An offset where a line wraps belongs to the later line, as a line's range excludes
            // its end. The last line takes whatever is left: offset 2 in "ab", or offset 3 in
            // "ab\n" on the extra line.
            if (offset < NSInteger(NSMaxRange(characters)) || i + 1 == lines.size()) {
                report(*fragment, *lines[i], offset, offset);
                return;
            }
        }
        return;
    }
    if (!first) return;
    for (std::size_t index = *first; index < count; ++index) {
        const auto& fragment = laidOutFragmentAt(index, false);
        NSInteger base = fragment->rangeInElement().location().offset();
        if (base >= range.endLocation().offset()) return;
        const auto& units = fragment->textElement()->attributedString().string().utf16();
        for (const auto& line : fragment->textLineFragments()) {
            NSRange characters = line->characterRange();
            NSInteger lineEnd = NSInteger(NSMaxRange(characters));
            // The range is cut to this line, in offsets from the paragraph's start; lines outside
            // it come out empty and are skipped.
            NSInteger start = std::max(range.location().offset() - base, NSInteger(characters.location));
            NSInteger end = std::min(range.endLocation().offset() - base, lineEnd);
            if (start >= end) continue;
            // Caret positions end at the text; highlights also leave out the line's trailing white space.
            NSInteger textEnd = lineEnd - (lineEnd == NSInteger(units.size()) ? fragment->textElement()->separatorLength() : 0);
            // For the single line "ab  \n" textEnd is 4 without the separator and 2 without the
            // spaces, so a highlight of the whole line covers only "ab", and one of just the
            // spaces reports nothing.
            if (type == NSTextLayoutManagerSegmentType::highlight) {
                while (textEnd > NSInteger(characters.location) && isTrailingSpace(units[std::size_t(textEnd - 1)])) --textEnd;
                end = std::min(end, textEnd);
                if (start >= end) continue;
            }
            // A range over only the separator of "ab\n" is cut to 2-2 here and still reports a
            // segment without width, unless it is a highlight.
            if (!report(*fragment, *line, start, std::min(end, textEnd))) return;
        }
    }
}

// Goes forward by grapheme clusters, so a letter and its combining mark come as one piece, until
// the block sets stop. A location outside the text, or at its end, reports nothing.
void NSTextLayoutManager::enumerateSubstringsFromLocation(NSTextLocation location, NSStringEnumerationOptions options,
                                                          const SubstringBlock& block) const
{
    if (!contentStorage_) return;
    const NSString& string = contentStorage_->textStorage()->string();
    QString text = toQString(string);
    if (location.offset() < 0 || location.offset() >= text.size()) return;
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    clusters.setPosition(int(location.offset()));
    // A location inside a cluster starts at the cluster's beginning: with a letter and its
    // combining mark at units 0 and 1, location 1 reports 0-2.
    if (!clusters.isAtBoundary()) clusters.toPreviousBoundary();
    const bool wantsSubstring = (unsigned(options) & unsigned(NSStringEnumerationOptions::substringNotRequired)) == 0;
    for (qsizetype start = clusters.position(); start < text.size();) {
        qsizetype end = clusters.toNextBoundary();
        // The finder answers -1 when it has no further boundary; taking the text's end instead
        // makes sure the loop finishes.
        if (end < 0) end = text.size();
        NSTextRange range{NSTextLocation(start), NSTextLocation(end)};
        std::optional<NSString> substring;
        if (wantsSubstring) substring = string.substringWithRange(range.nsRange());
        bool stop = false;
        block(substring, range, range, stop);
        if (stop) return;
        start = end;
    }
}

// Lays nothing out: paragraphs not laid out yet count with their estimates, so the answer can
// change as layout proceeds.
CGFloat NSTextLayoutManager::usageHeight()
{
    if (paragraphCount() == 0) return 0;
    followContainerWidth();
    return top(paragraphCount());
}

/*
 * Keeps the contents of a text storage cut into paragraph elements, in order and without gaps,
 * with offsets in UTF-16 units. An observer on the storage reports each group of edits;
 * storageEdited then recuts the paragraphs touched, shifts the later ones and tells the layout
 * managers which slots were replaced. A new storage or delegate recuts the whole text. Lookup and
 * enumeration rely on the paragraph ranges being sorted and starting at 0.
 */
#include "TextKit/NSTextContentStorage.h"

#include "Foundation/NSException.h"
#include "TextKit/NSTextLayoutManager.h"

#include <algorithm>

namespace {

// The length of the separator that ends at `end` in the units; 0 when none does.
NSInteger separatorEndingAt(const std::u16string& units, std::size_t start, std::size_t end)
{
    if (end <= start) return 0;
    char16_t last = units[end - 1];
    // "a\r\n" gives 2, "a\r" gives 1 and "a" gives 0. The check against `start` keeps a "\r" that
    // lies before the range from being counted.
    if (last == u'\n') return end - start >= 2 && units[end - 2] == u'\r' ? 2 : 1;
    return last == u'\r' || last == 0x2029 ? 1 : 0;
}

} // namespace

NSAttributedString attributedSubstring(const NSAttributedString& string, NSRange range)
{
    NSMutableAttributedString result(string.string().substringWithRange(range));
    string.enumerateAttributesInRange(range, [&](const NSAttributedString::Attributes& attributes, NSRange run, bool&) {
        // Runs come in the source string's offsets and are moved to the result's: for range {5,
        // 4}, a run {7, 2} becomes {2, 2}.
        if (!attributes.empty()) result.setAttributes(attributes, {run.location - range.location, run.length});
    });
    return result;
}

NSTextParagraph::NSTextParagraph(NSAttributedString attributedString) : attributedString_(std::move(attributedString))
{
    const auto& units = attributedString_.string().utf16();
    separatorLength_ = separatorEndingAt(units, 0, units.size());
}

// None until an element range has been set. The separator is cut off the end: "ab\r\n" at 10 to 14
// has its content at 10 to 12 and its separator at 12 to 14.
std::optional<NSTextRange> NSTextParagraph::paragraphContentRange() const
{
    if (!elementRange()) return std::nullopt;
    NSTextLocation start = elementRange()->location();
    return NSTextRange(start, NSTextLocation(elementRange()->endLocation().offset() - separatorLength_));
}

std::optional<NSTextRange> NSTextParagraph::paragraphSeparatorRange() const
{
    if (!elementRange()) return std::nullopt;
    NSTextLocation end = elementRange()->endLocation();
    // Empty, at the paragraph's end, when the text has no separator, as a last paragraph may not.
    return NSTextRange(NSTextLocation(end.offset() - separatorLength_), end);
}

std::shared_ptr<NSTextParagraph> NSTextContentStorageDelegate::textContentStorageTextParagraphWithRange(NSTextContentStorage&,
                                                                                                       NSRange)
{
    // Null makes makeParagraph build the standard paragraph from the storage's text.
    return nullptr;
}

// Hears the storage's editing groups for the content storage, which the storage must not hold.
class NSTextContentStorage::StorageObserver : public NSTextStorageObserver {
public:
    explicit StorageObserver(NSTextContentStorage& owner) : owner_(owner) {}
    void setTextStorage(NSTextStorage*) override {}
    void processEditingForTextStorage(NSTextStorage&, NSTextStorageEditActions mask, NSRange newRange,
                                      NSInteger delta) override
    {
        owner_.storageEdited(mask, newRange, delta);
    }

private:
    NSTextContentStorage& owner_;
};

NSTextContentStorage::NSTextContentStorage() : observer_(std::make_shared<StorageObserver>(*this))
{
    // Starts with a storage of its own, and setTextStorage refuses null, so the other methods use
    // storage_ without a check.
    setTextStorage(std::make_shared<NSTextStorage>());
}

NSTextContentStorage::~NSTextContentStorage()
{
    // The storage may outlive this object, and the observer refers back to it by plain reference,
    // so it has to be detached here.
    if (storage_) storage_->removeLayoutManager(observer_.get());
}

void NSTextContentStorage::setTextStorage(std::shared_ptr<NSTextStorage> storage)
{
    if (!storage) NSException::raise(NSInvalidArgumentException, "A content storage needs a text storage");
    if (storage_) storage_->removeLayoutManager(observer_.get());
    storage_ = std::move(storage);
    storage_->addLayoutManager(observer_);
    // The old count is taken before the rebuild, because the layout managers are told how many
    // paragraphs went as well as how many came.
    std::size_t removed = paragraphs_.size();
    rebuildParagraphs();
    tellLayoutManagers(0, removed, paragraphs_.size());
}

void NSTextContentStorage::setDelegate(NSTextContentStorageDelegate* delegate)
{
    delegate_.set(delegate);
    std::size_t count = paragraphs_.size();
    // Paragraphs already made came from the previous delegate or the default, so all of them are
    // made again.
    rebuildParagraphs();
    tellLayoutManagers(0, count, paragraphs_.size());
}

NSTextRange NSTextContentStorage::documentRange() const
{
    return NSTextRange(NSTextLocation(0), NSTextLocation(storage_->length()));
}

void NSTextContentStorage::performEditingTransaction(const std::function<void()>& transaction)
{
    ++transactionDepth_;
    storage_->beginEditing();
    try {
        transaction();
    } catch (...) {
        // Both ways out lower the depth and end the editing group, so a throwing transaction
        // leaves the storage's begin and end calls balanced. The depth drops first because ending
        // the outermost group is what delivers the edits to the observers.
        --transactionDepth_;
        storage_->endEditing();
        throw;
    }
    --transactionDepth_;
    storage_->endEditing();
}

NSTextLayoutManager* NSTextContentStorage::primaryTextLayoutManager() const
{
    return layoutManagers_.empty() ? nullptr : layoutManagers_.front().get();
}

void NSTextContentStorage::addTextLayoutManager(std::shared_ptr<NSTextLayoutManager> layoutManager)
{
    if (!layoutManager) return;
    // A layout manager belongs to one content storage at a time. The shared pointer held here
    // keeps it alive while the old one lets go of it.
    if (auto* old = layoutManager->textContentManager(); old && old != this) old->removeTextLayoutManager(layoutManager.get());
    layoutManager->setTextContentManager(this);
    layoutManagers_.push_back(std::move(layoutManager));
}

void NSTextContentStorage::removeTextLayoutManager(const NSTextLayoutManager* layoutManager)
{
    auto found = std::find_if(layoutManagers_.begin(), layoutManagers_.end(),
                              [&](const auto& manager) { return manager.get() == layoutManager; });
    if (found == layoutManagers_.end()) return;
    // Moved out before the erase, so the manager is still alive for the last call even if the list
    // held the only reference.
    auto removed = std::move(*found);
    layoutManagers_.erase(found);
    removed->setTextContentManager(nullptr);
}

std::optional<std::size_t> NSTextContentStorage::paragraphIndexForLocation(NSTextLocation location) const
{
    if (paragraphs_.empty() || location.offset() < 0 || location.offset() > storage_->length()) return std::nullopt;
    // Finds the first paragraph that starts after the location; the one before it holds the
    // location. With starts 0, 4 and 9, location 4 finds index 2 and gives 1. The first paragraph
    // starts at 0, so the subtraction below cannot go under zero.
    auto after = std::upper_bound(paragraphs_.begin(), paragraphs_.end(), location, [](NSTextLocation l, const auto& p) {
        return l < p->elementRange()->location();
    });
    std::size_t index = std::size_t(after - paragraphs_.begin()) - 1;
    // The end of the text belongs to the last paragraph unless that ends in a separator: location
    // 2 in "ab" gives index 0, while location 3 in "ab\n" gives none.
    if (location.offset() == storage_->length() && paragraphs_[index]->elementRange()->endLocation() == location &&
        paragraphs_[index]->separatorLength() > 0) {
        return std::nullopt;
    }
    return index;
}

std::optional<NSTextLocation> NSTextContentStorage::enumerateTextElementsFromLocation(std::optional<NSTextLocation> location,
                                                                                     NSTextContentManagerEnumerationOptions options,
                                                                                     const ElementBlock& block) const
{
    if (paragraphs_.empty()) return std::nullopt;
    bool reverse = options == NSTextContentManagerEnumerationOptions::reverse;
    std::size_t index = reverse ? paragraphs_.size() - 1 : 0;
    if (location) {
        auto found = paragraphIndexForLocation(*location);
        // At the end of a text that closes with a separator there is nothing ahead, but going
        // backwards starts with the last paragraph.
        if (!found && location->offset() == storage_->length()) {
            if (!reverse) return std::nullopt;
            found = paragraphs_.size() - 1;
        }
        if (!found) return std::nullopt;
        index = *found;
    }
    // The index is unsigned, so the reverse walk has to stop at 0 inside the body, before the
    // decrement would wrap. A block that returns false ends the walk and yields that paragraph's
    // start; a walk that runs out yields none.
    for (std::size_t i = index;; reverse ? --i : ++i) {
        if (!reverse && i >= paragraphs_.size()) return std::nullopt;
        if (!block(paragraphs_[i])) return paragraphs_[i]->elementRange()->location();
        if (reverse && i == 0) return std::nullopt;
    }
}

std::optional<NSTextLocation> NSTextContentStorage::locationFromLocation(NSTextLocation location, NSInteger offset) const
{
    NSInteger result = location.offset() + offset;
    // The end of the text is a valid result: in five units, 3 plus 2 gives 5, and 3 plus 3 gives
    // none.
    if (result < 0 || result > storage_->length()) return std::nullopt;
    return NSTextLocation(result);
}

std::shared_ptr<NSTextParagraph> NSTextContentStorage::makeParagraph(NSRange range)
{
    std::shared_ptr<NSTextParagraph> paragraph;
    // The delegate is asked first. Range and manager are set below for its paragraph and the
    // standard one alike, since lookups depend on the range.
    if (auto* delegate = delegate_.get()) paragraph = delegate->textContentStorageTextParagraphWithRange(*this, range);
    if (!paragraph) paragraph = std::make_shared<NSTextParagraph>(attributedSubstring(*storage_, range));
    paragraph->setElementRange(NSTextRange::fromNSRange(range));
    paragraph->setTextContentManager(this);
    return paragraph;
}

std::vector<std::shared_ptr<NSTextParagraph>> NSTextContentStorage::splitParagraphs(NSRange range)
{
    std::vector<std::shared_ptr<NSTextParagraph>> result;
    const auto& units = storage_->string().utf16();
    std::size_t start = std::size_t(range.location), end = std::size_t(NSMaxRange(range));
    for (std::size_t i = start; i < end; ++i) {
        char16_t unit = units[i];
        if (unit != u'\n' && unit != u'\r' && unit != 0x2029) continue;
        // Steps over the "\n" so that the pair ends one paragraph: "a\r\nb" becomes {0, 3} and {3,
        // 1}.
        if (unit == u'\r' && i + 1 < units.size() && units[i + 1] == u'\n') ++i;
        result.push_back(makeParagraph({NSInteger(start), NSInteger(i + 1 - start)}));
        start = i + 1;
    }
    // Text after the last separator forms a paragraph of its own. There is none after a final
    // separator, and an empty storage has no paragraphs at all.
    if (start < end) result.push_back(makeParagraph({NSInteger(start), NSInteger(end - start)}));
    return result;
}

void NSTextContentStorage::rebuildParagraphs() { paragraphs_ = splitParagraphs({0, storage_->length()}); }

// Edits of attributes alone are recut too, because the paragraphs hold copies of the attributed
// text. Example: deleting the first "\n" of "ab\ncd\nef" gives newRange {2, 0} and delta -1; the
// first two paragraphs are replaced by one, {0, 5}, and the third moves from 6 to 5.
void NSTextContentStorage::storageEdited(NSTextStorageEditActions, NSRange newRange, NSInteger delta)
{
    const NSInteger oldLength = storage_->length() - delta;
    // newRange is in the new text. Replacing two units at 5 with six gives {5, 6} and delta 4, so
    // the old end is 5 + 6 - 4 = 7.
    const NSInteger oldEnd = newRange.location + newRange.length - delta;
    // The paragraphs the edit touches, in the old text: from the one holding its start to the one holding
    // its last unit. A "\r" before the start may pair with a new "\n".
    std::size_t first = paragraphs_.size(), last = paragraphs_.size();
    for (std::size_t i = 0; i < paragraphs_.size(); ++i) {
        NSRange range = paragraphs_[i]->elementRange()->nsRange();
        if (first == paragraphs_.size() && NSMaxRange(range) > newRange.location) first = i;
        // The + 1 matters for an insertion at a paragraph's start: with paragraphs 0 to 3 and 3 to
        // 6 and an insertion at 3, the loop would otherwise stop at the first one, before `first`
        // was found.
        if (NSMaxRange(range) >= std::max(oldEnd, newRange.location + 1) || i + 1 == paragraphs_.size()) {
            last = i;
            break;
        }
    }
    // An insertion at the very end lies in no paragraph. Text added to "ab" continues that
    // paragraph, so it is recut; after "ab\n" the old paragraphs stay and the new ones follow
    // them.
    if (first == paragraphs_.size() && !paragraphs_.empty() &&
        (paragraphs_.back()->separatorLength() == 0 || paragraphs_.back()->attributedString().string().utf16().back() == u'\r'))
        first = last = paragraphs_.size() - 1;
    // Deleting the x of "a\rx\nb" brings "\r" and "\n" together, so the paragraph "a\r" has to be
    // recut along with the edited one.
    if (first < paragraphs_.size() && first > 0 && paragraphs_[first]->elementRange()->location().offset() == newRange.location) {
        const auto& text = paragraphs_[first - 1]->attributedString().string().utf16();
        if (!text.empty() && text.back() == u'\r') --first;
    }
    NSInteger start = first < paragraphs_.size() ? paragraphs_[first]->elementRange()->location().offset() : oldLength;
    NSInteger end = first < paragraphs_.size() ? paragraphs_[last]->elementRange()->endLocation().offset() : oldLength;
    std::size_t stop = first < paragraphs_.size() ? last + 1 : first;
    end = std::max(end, oldEnd);
    // The new text of those paragraphs runs on into the next one when it no longer ends in a separator, or
    // ends in a "\r" that meets its "\n".
    NSInteger newEnd = end + delta;
    const auto& units = storage_->string().utf16();
    // Takes in following paragraphs until the recut text ends in a full separator. In the deletion
    // example newEnd is first 2, after the b; adding the next paragraph's three units gives 5,
    // which ends in "\n".
    while (stop < paragraphs_.size() && newEnd > start) {
        NSInteger separator = separatorEndingAt(units, std::size_t(start), std::size_t(newEnd));
        // Replacing the first "\n" of "x\n\n" with "\r" makes the two paragraphs one, "x\r\n".
        bool joins = separator == 1 && units[std::size_t(newEnd) - 1] == u'\r' && std::size_t(newEnd) < units.size() &&
                     units[std::size_t(newEnd)] == u'\n';
        if (separator > 0 && !joins) break;
        newEnd += paragraphs_[stop]->elementRange()->length();
        ++stop;
    }
    auto made = splitParagraphs({start, newEnd - start});
    std::size_t removed = stop - first, added = made.size();
    // Paragraphs after the edit keep their objects and text and just move by delta. This comes
    // before the erase because `stop` is an index into the old list.
    for (std::size_t i = stop; i < paragraphs_.size(); ++i) {
        NSRange range = paragraphs_[i]->elementRange()->nsRange();
        paragraphs_[i]->setElementRange(NSTextRange::fromNSRange({range.location + delta, range.length}));
    }
    paragraphs_.erase(paragraphs_.begin() + std::ptrdiff_t(first), paragraphs_.begin() + std::ptrdiff_t(stop));
    paragraphs_.insert(paragraphs_.begin() + std::ptrdiff_t(first), made.begin(), made.end());
    tellLayoutManagers(first, removed, added);
}

// Called once the list is complete, so a manager can read the new paragraphs in the `added` slots
// from `first` on. Either count may be 0, as when the whole text is deleted.
void NSTextContentStorage::tellLayoutManagers(std::size_t first, std::size_t removed, std::size_t added)
{
    for (const auto& manager : layoutManagers_) manager->paragraphsReplaced(first, removed, added);
}

/*
 * Each overridden mutation first changes the inherited attributed string, then reports the range
 * and growth to edited(), which folds them into one pending record of mask, range and delta.
 * Outside a group the record is delivered at once; inside one it waits until the outermost group
 * ends. processEditing() takes the record, clears it and hands it to the layout managers in the
 * order they were added. The base call has to come first, since observers are handed the storage
 * from within edited() and must find the new text there.
 */
#include "AppKit/NSTextStorage.h"

#include <algorithm>

NSTextStorage::~NSTextStorage()
{
    // Observers are shared and may outlive the storage, so their pointer back to it is cleared
    // here.
    for (const auto& layoutManager : layoutManagers_) layoutManager->setTextStorage(nullptr);
}

void NSTextStorage::replaceCharactersInRange(NSRange range, const NSAttributedString& string)
{
    NSMutableAttributedString::replaceCharactersInRange(range, string);
    edited(NSTextStorageEditActions::editedCharacters | NSTextStorageEditActions::editedAttributes, range,
           string.length() - range.length);
}

void NSTextStorage::setAttributes(const Attributes& attributes, NSRange range)
{
    NSMutableAttributedString::setAttributes(attributes, range);
    edited(NSTextStorageEditActions::editedAttributes, range, 0);
}

void NSTextStorage::addAttribute(const Key& name, const Any& value, NSRange range)
{
    NSMutableAttributedString::addAttribute(name, value, range);
    edited(NSTextStorageEditActions::editedAttributes, range, 0);
}

void NSTextStorage::addAttributes(const Attributes& attributes, NSRange range)
{
    NSMutableAttributedString::addAttributes(attributes, range);
    edited(NSTextStorageEditActions::editedAttributes, range, 0);
}

void NSTextStorage::removeAttribute(const Key& name, NSRange range)
{
    NSMutableAttributedString::removeAttribute(name, range);
    edited(NSTextStorageEditActions::editedAttributes, range, 0);
}

void NSTextStorage::setAttributeRuns(NSRange range, std::vector<AttributeRun> runs)
{
    NSMutableAttributedString::setAttributeRuns(range, std::move(runs));
    edited(NSTextStorageEditActions::editedAttributes, range, 0);
}

std::vector<NSAttributedString::Run> NSTextStorage::exchangeAttributedString(const NSAttributedString& string)
{
    // Taken before the exchange, since afterwards length() is that of the new string.
    const NSInteger oldLength = length();
    std::vector<Run> old = NSMutableAttributedString::exchangeAttributedString(string);
    edited(NSTextStorageEditActions::editedCharacters | NSTextStorageEditActions::editedAttributes, {0, oldLength},
           string.length() - oldLength);
    return old;
}

void NSTextStorage::endEditing()
{
    // An end without a matching begin is ignored, so the depth never goes below 0.
    if (editingDepth_ == 0) return;
    if (--editingDepth_ == 0) processEditing();
}

void NSTextStorage::edited(NSTextStorageEditActions mask, NSRange range, NSInteger delta)
{
    // The same range in the text after the edit: replacing {4, 3} with 5 units gives delta 2 and
    // {4, 5}.
    NSRange changed{range.location, range.length + delta};
    if (editedMask_ == NSTextStorageEditActions::none) {
        editedRange_ = changed;
    } else {
        // The pending range moves with this edit, then grows to cover it.
        auto moved = [&](NSInteger offset) {
            // Offsets up to the edit stay, those at or past its old end shift by delta, and those
            // inside the replaced text go to the end of the new text.
            if (offset <= range.location) return offset;
            if (offset >= NSMaxRange(range)) return offset + delta;
            return NSMaxRange(changed);
        };
        // With {2, 4} pending, deleting {4, 3} keeps the start at 2 and pulls the end from 6 to 4,
        // leaving {2, 2}.
        NSInteger start = std::min(moved(editedRange_.location), changed.location);
        NSInteger end = std::max(moved(NSMaxRange(editedRange_)), NSMaxRange(changed));
        editedRange_ = {start, end - start};
    }
    editedMask_ = editedMask_ | mask;
    changeInLength_ += delta;
    if (editingDepth_ == 0) processEditing();
}

void NSTextStorage::processEditing()
{
    if (editedMask_ == NSTextStorageEditActions::none) return;
    NSTextStorageEditActions mask = editedMask_;
    NSRange range = editedRange_;
    NSInteger delta = changeInLength_;
    // Cleared before the calls, so that an edit made by a layout manager starts a record of its
    // own.
    editedMask_ = NSTextStorageEditActions::none;
    editedRange_ = {NSNotFound, 0};
    changeInLength_ = 0;
    // The copy keeps the loop valid, and each observer alive, if one is added or removed
    // meanwhile.
    for (const auto& layoutManager : std::vector(layoutManagers_))
        layoutManager->processEditingForTextStorage(*this, mask, range, delta);
}

void NSTextStorage::addLayoutManager(std::shared_ptr<NSTextStorageObserver> layoutManager)
{
    // A second entry would make the same observer hear of each change twice.
    if (!layoutManager || std::find(layoutManagers_.begin(), layoutManagers_.end(), layoutManager) != layoutManagers_.end())
        return;
    layoutManagers_.push_back(layoutManager);
    layoutManager->setTextStorage(this);
}

void NSTextStorage::removeLayoutManager(const NSTextStorageObserver* layoutManager)
{
    auto found = std::find_if(layoutManagers_.begin(), layoutManagers_.end(),
                              [&](const auto& held) { return held.get() == layoutManager; });
    if (found == layoutManagers_.end()) return;
    // Keeps the observer alive once its entry is erased, which may have been the last reference.
    auto held = *found;
    layoutManagers_.erase(found);
    held->setTextStorage(nullptr);
}

#pragma once
// The text of a text view: an attributed string that tells its layout managers, once per editing group, which
// range changed and by how much it grew. An edit outside a group is a group of its own.

#include "Foundation/NSAttributedString.h"

#include <memory>
#include <vector>

class NSTextStorage;

enum class NSTextStorageEditActions : unsigned { none = 0, editedAttributes = 1, editedCharacters = 2 };
constexpr NSTextStorageEditActions operator|(NSTextStorageEditActions a, NSTextStorageEditActions b)
{
    return NSTextStorageEditActions(unsigned(a) | unsigned(b));
}
constexpr bool operator&(NSTextStorageEditActions a, NSTextStorageEditActions b) { return (unsigned(a) & unsigned(b)) != 0; }

// A layout manager as its text storage sees it; the UI layer's NSLayoutManager is one.
class NSTextStorageObserver {
public:
    virtual ~NSTextStorageObserver() = default;
    // Set when the storage takes the observer, cleared when it lets it go or is destroyed.
    virtual void setTextStorage(NSTextStorage* storage) = 0;
    // After an editing group: `newCharRange` is the edited range in the new text, which is `changeInLength`
    // units longer than the old one; the old text of the range spanned newCharRange.length - changeInLength.
    virtual void processEditingForTextStorage(NSTextStorage& storage, NSTextStorageEditActions editMask,
                                              NSRange newCharRange, NSInteger changeInLength) = 0;
};

class NSTextStorage : public NSMutableAttributedString {
public:
    using NSMutableAttributedString::NSMutableAttributedString;
    NSTextStorage(const NSTextStorage&) = delete;
    NSTextStorage& operator=(const NSTextStorage&) = delete;
    ~NSTextStorage() override;

    using NSMutableAttributedString::replaceCharactersInRange;
    void replaceCharactersInRange(NSRange range, const NSAttributedString& string) override;
    void setAttributes(const Attributes& attributes, NSRange range) override;
    void addAttribute(const Key& name, const Any& value, NSRange range) override;
    void addAttributes(const Attributes& attributes, NSRange range) override;
    void removeAttribute(const Key& name, NSRange range) override;
    void setAttributeRuns(NSRange range, std::vector<AttributeRun> runs) override;
    std::vector<Run> exchangeAttributedString(const NSAttributedString& string) override;

    // Groups nest; the layout managers hear of the changes when the outermost group ends.
    void beginEditing() { ++editingDepth_; }
    void endEditing();

    // The pending changes of the open group: what changed, where in the current text, and the growth.
    NSTextStorageEditActions editedMask() const { return editedMask_; }
    NSRange editedRange() const { return editedRange_; }
    NSInteger changeInLength() const { return changeInLength_; }

    // Records a change of the range (in the text before it) that grew it by `delta`; the edits call it.
    void edited(NSTextStorageEditActions mask, NSRange range, NSInteger delta);

    // Held by the storage, in the order added.
    const std::vector<std::shared_ptr<NSTextStorageObserver>>& layoutManagers() const { return layoutManagers_; }
    void addLayoutManager(std::shared_ptr<NSTextStorageObserver> layoutManager);
    void removeLayoutManager(const NSTextStorageObserver* layoutManager);

private:
    void processEditing();

    int editingDepth_ = 0;
    NSTextStorageEditActions editedMask_ = NSTextStorageEditActions::none;
    NSRange editedRange_{NSNotFound, 0};
    NSInteger changeInLength_ = 0;
    std::vector<std::shared_ptr<NSTextStorageObserver>> layoutManagers_;
};

#pragma once
// The content of a text stack: a text storage split into paragraphs. Edits of the storage re-make only the
// paragraphs they touch and move the later ones; the layout managers hear of each change once per editing
// transaction.

#include "AppKit/NSTextStorage.h"
#include "Foundation/NSObject.h"
#include "TextKit/NSTextRange.h"
#include "TextKit/WeakDelegate.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class NSTextContentStorage;
class NSTextLayoutManager;

// A piece of the content with its range in the storage.
class NSTextElement : public NSObject {
public:
    const std::optional<NSTextRange>& elementRange() const { return elementRange_; }
    void setElementRange(std::optional<NSTextRange> range) { elementRange_ = range; }
    NSTextContentStorage* textContentManager() const { return contentManager_; }
    void setTextContentManager(NSTextContentStorage* manager) { contentManager_ = manager; }

private:
    std::optional<NSTextRange> elementRange_;
    NSTextContentStorage* contentManager_ = nullptr;
};

// One paragraph with its separator ("\n", "\r", "\r\n" or U+2029), if it has one.
class NSTextParagraph : public NSTextElement {
public:
    explicit NSTextParagraph(NSAttributedString attributedString);

    const NSAttributedString& attributedString() const { return attributedString_; }
    // The units of the separator that ends the paragraph's text: 0, 1 or 2.
    NSInteger separatorLength() const { return separatorLength_; }
    std::optional<NSTextRange> paragraphContentRange() const;
    std::optional<NSTextRange> paragraphSeparatorRange() const;

private:
    NSAttributedString attributedString_;
    NSInteger separatorLength_ = 0;
};

class NSTextContentStorageDelegate {
public:
    virtual ~NSTextContentStorageDelegate() = default;
    // The paragraph that stands for the storage's text in the range, or none for the storage's own.
    virtual std::shared_ptr<NSTextParagraph> textContentStorageTextParagraphWithRange(NSTextContentStorage& storage,
                                                                                     NSRange range);
};

enum class NSTextContentManagerEnumerationOptions : unsigned { none = 0, reverse = 1 };

class NSTextContentStorage : public NSObject {
public:
    using ElementBlock = std::function<bool(const std::shared_ptr<NSTextParagraph>& element)>;

    // With an empty text storage.
    NSTextContentStorage();
    ~NSTextContentStorage() override;

    NSTextStorage* textStorage() const { return storage_.get(); }
    // A null storage is a programming error.
    void setTextStorage(std::shared_ptr<NSTextStorage> storage);

    // Not retained (see WeakDelegate); setting one makes the paragraphs afresh.
    NSTextContentStorageDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(NSTextContentStorageDelegate* delegate);

    NSTextRange documentRange() const;

    // Edits of the storage made in the block reach the layout managers once, when it returns.
    void performEditingTransaction(const std::function<void()>& transaction);
    bool hasEditingTransaction() const { return transactionDepth_ > 0; }

    // Held by the content storage, in the order added; the first is the primary one.
    const std::vector<std::shared_ptr<NSTextLayoutManager>>& textLayoutManagers() const { return layoutManagers_; }
    NSTextLayoutManager* primaryTextLayoutManager() const;
    void addTextLayoutManager(std::shared_ptr<NSTextLayoutManager> layoutManager);
    void removeTextLayoutManager(const NSTextLayoutManager* layoutManager);

    // The paragraphs in order; none for an empty text.
    const std::vector<std::shared_ptr<NSTextParagraph>>& paragraphs() const { return paragraphs_; }
    // The paragraph that holds the location; the last one for the end of the text when it has no separator.
    std::optional<std::size_t> paragraphIndexForLocation(NSTextLocation location) const;
    // Each paragraph from the one at the location (the first or, reversed, the last when none) until the block
    // answers false; answers the location where enumeration stopped, none when it ran to the end.
    std::optional<NSTextLocation> enumerateTextElementsFromLocation(std::optional<NSTextLocation> location,
                                                                    NSTextContentManagerEnumerationOptions options,
                                                                    const ElementBlock& block) const;

    // The location `offset` units away, or none outside the document.
    std::optional<NSTextLocation> locationFromLocation(NSTextLocation location, NSInteger offset) const;
    NSInteger offsetFromLocation(NSTextLocation from, NSTextLocation to) const { return to.offset() - from.offset(); }

private:
    class StorageObserver;

    void rebuildParagraphs();
    void storageEdited(NSTextStorageEditActions mask, NSRange newRange, NSInteger delta);
    std::shared_ptr<NSTextParagraph> makeParagraph(NSRange range);
    std::vector<std::shared_ptr<NSTextParagraph>> splitParagraphs(NSRange range);
    void tellLayoutManagers(std::size_t first, std::size_t removed, std::size_t added);

    std::shared_ptr<NSTextStorage> storage_;
    std::shared_ptr<StorageObserver> observer_;
    WeakDelegate<NSTextContentStorageDelegate> delegate_;
    std::vector<std::shared_ptr<NSTextParagraph>> paragraphs_;
    std::vector<std::shared_ptr<NSTextLayoutManager>> layoutManagers_;
    int transactionDepth_ = 0;
};

// The attributed text of the range.
NSAttributedString attributedSubstring(const NSAttributedString& string, NSRange range);

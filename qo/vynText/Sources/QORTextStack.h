#pragma once
// The TextKit 1 trio of a text view: text storage, layout manager and text container, wired together.

#include "AppKit/NSTextContainer.h"
#include "AppKit/NSTextStorage.h"
#include "AppKitQt/NSLayoutManager.h"

#include <memory>

namespace qo {

class QORTextStack {
public:
    // Adds the layout manager to the storage, then the container to the layout manager.
    QORTextStack(std::shared_ptr<NSTextStorage> textStorage, std::shared_ptr<NSLayoutManager> layoutManager,
                 std::shared_ptr<NSTextContainer> textContainer);
    QORTextStack(const QORTextStack&) = delete;
    QORTextStack& operator=(const QORTextStack&) = delete;
    virtual ~QORTextStack();

    // Each part is made plain (and left unwired) when read without having been set.
    virtual const std::shared_ptr<NSTextStorage>& textStorage() const;
    virtual void setTextStorage(std::shared_ptr<NSTextStorage> textStorage) { textStorage_ = std::move(textStorage); }
    virtual const std::shared_ptr<NSLayoutManager>& layoutManager() const;
    virtual void setLayoutManager(std::shared_ptr<NSLayoutManager> layoutManager) { layoutManager_ = std::move(layoutManager); }
    virtual const std::shared_ptr<NSTextContainer>& textContainer() const;
    virtual void setTextContainer(std::shared_ptr<NSTextContainer> textContainer) { textContainer_ = std::move(textContainer); }

    // In the stack's text container.
    CGRect boundingRectForGlyphRange(NSRange glyphRange) const;
    NSRange glyphRangeForBoundingRect(const CGRect& rect) const;

private:
    mutable std::shared_ptr<NSTextStorage> textStorage_;
    mutable std::shared_ptr<NSLayoutManager> layoutManager_;
    mutable std::shared_ptr<NSTextContainer> textContainer_;
};

}  // namespace qo

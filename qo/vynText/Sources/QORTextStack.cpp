/*
 * Joins three text objects at construction and answers geometry questions about them. The getters
 * are const but fill the mutable members on demand, so a null part is replaced by a plain one when
 * it is next read.
 */
#include "vynText/QORTextStack.h"

#include "vynFoundationTypes/TextKitLog.h"

namespace qo {

QORTextStack::QORTextStack(std::shared_ptr<NSTextStorage> textStorage, std::shared_ptr<NSLayoutManager> layoutManager,
                           std::shared_ptr<NSTextContainer> textContainer)
    : textStorage_(std::move(textStorage)), layoutManager_(std::move(layoutManager)),
      textContainer_(std::move(textContainer))
{
    // Goes through the getters because the parameters of the same names have been moved from, and
    // because a null argument gets its plain part here. During construction these calls reach this
    // class's own getters, not an override.
    this->textStorage()->addLayoutManager(this->layoutManager());
    this->layoutManager()->addTextContainer(this->textContainer());
}

QORTextStack::~QORTextStack() { textKitLog()->traceDeinit(); }

const std::shared_ptr<NSTextStorage>& QORTextStack::textStorage() const
{
    if (!textStorage_) textStorage_ = std::make_shared<NSTextStorage>();
    return textStorage_;
}

const std::shared_ptr<NSLayoutManager>& QORTextStack::layoutManager() const
{
    if (!layoutManager_) layoutManager_ = std::make_shared<NSLayoutManager>();
    return layoutManager_;
}

const std::shared_ptr<NSTextContainer>& QORTextStack::textContainer() const
{
    if (!textContainer_) textContainer_ = std::make_shared<NSTextContainer>();
    return textContainer_;
}

CGRect QORTextStack::boundingRectForGlyphRange(NSRange glyphRange) const
{
    return layoutManager()->boundingRectForGlyphRange(glyphRange, *textContainer());
}

NSRange QORTextStack::glyphRangeForBoundingRect(const CGRect& rect) const
{
    return layoutManager()->glyphRangeForBoundingRect(rect, *textContainer());
}

}  // namespace qo

#pragma once
// The layer-drawing text view as its layout manager's delegate: every layout fragment is a
// CustomTextLayoutFragment. Made the content storage's delegate by a client, it also restyles each paragraph
// with a red first character and a head indent of 20 points.

#include "vynTextUI/TextKit2/TextView/CTestabilityTextStackTextView.h"

#include "TextKit/NSTextContentStorage.h"
#include "TextKit/NSTextLayoutManager.h"

namespace qo {

class CTextStackTextView : public CTestabilityTextStackTextView,
                           public NSTextLayoutManagerDelegate,
                           public NSTextContentStorageDelegate {
public:
    CTextStackTextView(std::shared_ptr<CTextStack> textStack, const CGRect& frame);
    // Over a new stack.
    explicit CTextStackTextView(const CGRect& frame = CGRect());
    ~CTextStackTextView() override;

    // A new fragment over the element's whole range, whatever the location.
    std::shared_ptr<NSTextLayoutFragment> textLayoutManagerTextLayoutFragmentForLocation(
        NSTextLayoutManager& layoutManager, NSTextLocation location, const std::shared_ptr<NSTextParagraph>& textElement) override;
    // The stack's text over the range with a red first character and a head indent of 20 points.
    std::shared_ptr<NSTextParagraph> textContentStorageTextParagraphWithRange(NSTextContentStorage& storage,
                                                                             NSRange range) override;
};

} // namespace qo

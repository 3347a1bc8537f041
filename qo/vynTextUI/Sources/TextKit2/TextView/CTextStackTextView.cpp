/*
 * Gives the text its paragraph look by acting as delegate of the layout manager and, where it is
 * set as such, of the content storage. The storage's callback supplies a restyled paragraph, and
 * the layout manager's callback wraps such a paragraph in a custom fragment for the layer drawing
 * of the base class.
 */
#include "vynTextUI/TextKit2/TextView/CTextStackTextView.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKit/NSColor.h"
#include "AppKit/NSParagraphStyle.h"
#include "vynTextUI/AppKitLogger.h"
#include "vynTextUI/TextKit2/TextView/CustomTextLayoutFragment.h"

namespace qo {

CTextStackTextView::CTextStackTextView(std::shared_ptr<CTextStack> textStack, const CGRect& frame)
    : CTestabilityTextStackTextView(std::move(textStack), frame)
{
    appKitLogger().traceInit();
    _textStack()->textLayoutManager->setDelegate(this);
}

CTextStackTextView::CTextStackTextView(const CGRect& frame) : CTestabilityTextStackTextView(frame)
{
    appKitLogger().traceInit();
    _textStack()->textLayoutManager->setDelegate(this);
}

CTextStackTextView::~CTextStackTextView()
{
    appKitLogger().traceDeinit();
    CTextStack& stack = *_textStack();
    // The stack is shared and can outlive the view, so a pointer to this view must not stay
    // behind. The comparison leaves a delegate alone that another object has set since.
    if (stack.textLayoutManager->delegate() == this) stack.textLayoutManager->setDelegate(nullptr);
    if (stack.textContentStorage->delegate() == this) stack.textContentStorage->setDelegate(nullptr);
}

std::shared_ptr<NSTextLayoutFragment> CTextStackTextView::textLayoutManagerTextLayoutFragmentForLocation(
    NSTextLayoutManager&, NSTextLocation, const std::shared_ptr<NSTextParagraph>& textElement)
{
    return std::make_shared<CustomTextLayoutFragment>(textElement, textElement->elementRange());
}

std::shared_ptr<NSTextParagraph> CTextStackTextView::textContentStorageTextParagraphWithRange(NSTextContentStorage&,
                                                                                             NSRange range)
{
    // The styling goes onto a copy, so the text storage keeps its own attributes.
    NSMutableAttributedString paragraph(attributedSubstring(*_textStack()->textStorage, range));
    // The content storage hands out no empty paragraphs; one would have no first character to colour.
    if (paragraph.length() > 0) paragraph.setAttributes({{NSForegroundColorAttributeName, Any(NSColor::redColor())}}, {0, 1});
    auto style = std::make_shared<NSMutableParagraphStyle>();
    style->setHeadIndent(20);
    // Has to follow setAttributes, which replaces all attributes of the first character and would
    // wipe the style there. The head indent of 20 moves the wrapped lines, not the first one.
    paragraph.addAttribute(NSParagraphStyleAttributeName, Any(std::shared_ptr<NSParagraphStyle>(style)), {0, paragraph.length()});
    return std::make_shared<NSTextParagraph>(std::move(paragraph));
}

} // namespace qo

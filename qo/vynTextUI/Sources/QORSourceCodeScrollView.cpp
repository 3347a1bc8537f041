#include "vynTextUI/QORSourceCodeScrollView.h"

#include "vynTextUI/AppKitLog.h"

#include "vynText/QORCustomUnderlineLayoutManager.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKit/NSParagraphStyle.h"

#include <limits>

namespace qo {

namespace {

constexpr CGFloat greatestFinite = std::numeric_limits<CGFloat>::max();
constexpr CGFloat lineSpacing = 1.25;

}  // namespace

std::string description(QORSourceCodeAttributesChangeOrigin origin)
{
    switch (origin) {
    case QORSourceCodeAttributesChangeOrigin::viewAttached: return "viewAttached";
    case QORSourceCodeAttributesChangeOrigin::themeChange: return "themeChange";
    case QORSourceCodeAttributesChangeOrigin::manualReload: return "manualReload";
    case QORSourceCodeAttributesChangeOrigin::textStorageChange: return "textStorageChange";
    }
    return {};
}

// Hands the text view's delegate calls to the scroll view.
class QORSourceCodeScrollView::TextViewDelegate : public NSTextViewDelegate {
public:
    explicit TextViewDelegate(QORSourceCodeScrollView& owner) : owner_(owner) {}
    void textViewDidChangeSelection(const NSNotification& notification) override
    {
        owner_.textViewDidChangeSelection(notification);
    }
    void textDidChange(const NSNotification& notification) override { owner_.textDidChange(notification); }

private:
    QORSourceCodeScrollView& owner_;
};

QORSourceCodeScrollView::QORSourceCodeScrollView()
    : ScrollView(CGRect(0, 0, 10, 10)), theme_(std::make_shared<QORSourceCodeScrollViewDataSourceDefaults>())
{
}

QORSourceCodeScrollView::~QORSourceCodeScrollView()
{
    if (textView_) textView_->setDelegate(nullptr);
    appKitLog()->traceDeinit();
}

void QORSourceCodeScrollView::setup()
{
    ScrollView::setup();
    QORSourceCodeTextView* text = qor_textView();
    text->setEditable(false);
    text->setUsesFindBar(true);
    configureTextStack(true);
    delegate_ = std::make_unique<TextViewDelegate>(*this);
    text->setDelegate(delegate_.get());
}

NSClipView* QORSourceCodeScrollView::clipView()
{
    if (!clipView_) clipView_ = new NSClipView(CGRect(CGPoint(), defaultContentSize_));
    return clipView_;
}

QORTextStack& QORSourceCodeScrollView::qor_textStack()
{
    if (!textStack_)
        textStack_ = std::make_unique<QORTextStack>(std::make_shared<NSTextStorage>(),
                                                    std::make_shared<QORCustomUnderlineLayoutManager>(),
                                                    std::make_shared<NSTextContainer>());
    return *textStack_;
}

QORSourceCodeTextView* QORSourceCodeScrollView::qor_textView()
{
    if (!textView_)
        textView_ = new QORSourceCodeTextView(CGRect(CGPoint(), defaultContentSize_), qor_textStack().textContainer());
    return textView_;
}

void QORSourceCodeScrollView::configureTextStack(bool scrollsHorizontally)
{
    QORSourceCodeTextView* text = qor_textView();
    NSTextContainer& container = *qor_textStack().textContainer();
    // Tracking stops before the size is set, or the container would take the view's width back.
    container.setWidthTracksTextView(!scrollsHorizontally);
    container.setSize(scrollsHorizontally ? CGSize(greatestFinite, greatestFinite)
                                          : CGSize(defaultContentSize_.width, greatestFinite));
    text->setHorizontallyResizable(scrollsHorizontally);
    setHasHorizontalScroller(scrollsHorizontally);
    using Mask = LayoutView::AutoresizingMask;
    text->setAutoresizingMask(scrollsHorizontally ? Mask::width | Mask::height : Mask::width);

    text->setRichText(false);
    text->setAutomaticQuoteSubstitutionEnabled(false);
    text->setAutomaticLinkDetectionEnabled(false);
    text->setContinuousSpellCheckingEnabled(false);
    text->setGrammarCheckingEnabled(false);
    text->setTextContainerInset(CGSize(0, 1));
    text->setMinSize(CGSize());
    text->setMaxSize(CGSize(greatestFinite, greatestFinite));
    text->setVerticallyResizable(true);
    text->setDrawsBackground(true);
    setBorderType(NSBorderType::noBorder);
    setHasVerticalScroller(true);

    NSClipView* clip = clipView();
    clip->setDocumentView(text);
    setContentView(clip);
    clip->setAutoresizingMask(Mask::width | Mask::height);
}

void QORSourceCodeScrollView::qor_setTheme(std::shared_ptr<QORSourceCodeScrollViewDataSource> theme)
{
    theme_ = theme ? std::move(theme) : std::make_shared<QORSourceCodeScrollViewDataSourceDefaults>();
    refresh(Origin::themeChange);
}

NSString QORSourceCodeScrollView::qor_text() const
{
    return textStack_ ? textStack_->textStorage()->string() : NSString();
}

void QORSourceCodeScrollView::qor_setText(const NSString& text)
{
    if (superview()) return replaceText(text);
    NSTextStorage& storage = *qor_textStack().textStorage();
    storage.beginEditing();
    storage.replaceCharactersInRange({0, storage.length()}, text);
    storage.setAttributes({}, {0, storage.length()});
    storage.endEditing();
}

void QORSourceCodeScrollView::qor_reloadAttributes() { refresh(Origin::manualReload); }

void QORSourceCodeScrollView::qor_reloadCustomAttributes()
{
    qor_textView()->qor_setShouldSkipDiplay(true);
    applyCustomAttributes();
    qor_textView()->qor_setShouldSkipDiplay(false);
    redrawExtendedVisibleArea();
}

void QORSourceCodeScrollView::qor_beginUpdates() { qor_textView()->qor_setShouldSkipDiplay(true); }

void QORSourceCodeScrollView::qor_endUpdates()
{
    qor_textView()->qor_setShouldSkipDiplay(false);
    redrawExtendedVisibleArea();
}

void QORSourceCodeScrollView::viewDidMoveToSuperview()
{
    ScrollView::viewDidMoveToSuperview();
    refresh(Origin::viewAttached);
}

void QORSourceCodeScrollView::qor_rebuildAttributes(Origin) {}

std::vector<TextStringAttribute> QORSourceCodeScrollView::qor_getAttributes() { return {}; }

std::vector<TextStringAttribute> QORSourceCodeScrollView::qor_getCustomAttributes() { return {}; }

void QORSourceCodeScrollView::refresh(Origin origin)
{
    if (!superview()) return;
    QORSourceCodeTextView* text = qor_textView();
    text->qor_setShouldSkipDiplay(true);
    text->setBackgroundColor(theme_->backgroundColor());
    text->setInsertionPointColor(theme_->insertionPointColor());
    setBackgroundColor(theme_->backgroundColor());
    text->setSelectedTextAttributes(theme_->selectedTextAttributes());
    qor_rebuildAttributes(origin);
    NSTextStorage& storage = *qor_textStack().textStorage();
    storage.beginEditing();
    applyAttributes();
    storage.endEditing();
    applyCustomAttributes();
    text->qor_setShouldSkipDiplay(false);
    redrawExtendedVisibleArea();
}

void QORSourceCodeScrollView::replaceText(const NSString& string)
{
    QORSourceCodeTextView* text = qor_textView();
    text->qor_setShouldSkipDiplay(true);
    qor_rebuildAttributes(Origin::textStorageChange);
    NSTextStorage& storage = *qor_textStack().textStorage();
    storage.beginEditing();
    storage.replaceCharactersInRange({0, storage.length()}, string);
    applyAttributes();
    storage.endEditing();
    applyCustomAttributes();
    text->qor_setSymbolSize(theme_->symbolSize());
    text->updateTextMargin();
    text->setNeedsDisplay(true);
    text->qor_setShouldSkipDiplay(false);
    redrawExtendedVisibleArea();
}

void QORSourceCodeScrollView::applyAttributes()
{
    NSTextStorage& storage = *qor_textStack().textStorage();
    NSRange whole{0, storage.length()};
    storage.setAttributes({}, whole);
    storage.addAttribute(NSForegroundColorAttributeName, theme_->textColor(), whole);
    storage.addAttribute(NSFontAttributeName, theme_->font(), whole);
    for (const TextStringAttribute& attribute : qor_getAttributes()) attribute.applyTo(storage);
    auto style = std::make_shared<NSMutableParagraphStyle>();
    style->setLineSpacing(lineSpacing);
    storage.addAttribute(NSParagraphStyleAttributeName, std::shared_ptr<NSParagraphStyle>(style), whole);
}

void QORSourceCodeScrollView::applyCustomAttributes()
{
    NSLayoutManager& layoutManager = *qor_textStack().layoutManager();
    for (const TextStringAttribute& attribute : qor_getCustomAttributes()) attribute.applyTemporaryTo(layoutManager);
}

void QORSourceCodeScrollView::redrawExtendedVisibleArea()
{
    CGRect visible = documentVisibleRect();
    CGRect extended(visible.origin.x - visible.size.width, visible.origin.y - visible.size.height,
                    3 * visible.size.width, 3 * visible.size.height);
    qor_textView()->setNeedsDisplayInRect(extended);
}

}  // namespace qo

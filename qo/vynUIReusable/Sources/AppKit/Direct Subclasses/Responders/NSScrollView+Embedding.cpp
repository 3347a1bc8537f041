/*
 * Puts a document view into a scroll view through a new clip view, then sizes it by autoresizing
 * mask, by constraints or not at all. Text views take the same path first and then get their
 * growth limits, scrollers and wrapping. Raw pointers and references to the views are taken before
 * ownership moves on, since the views are still configured afterwards.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/NSScrollView+Embedding.h"

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/ClipView.h"

#include "AppKitQt/NSCollectionView.h"
#include "AppKitQt/NSTableView.h"
#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"

#include <limits>

namespace qo {

namespace {

// Stands for no limit in the text sizes below.
constexpr CGFloat largestSize = std::numeric_limits<CGFloat>::max();

}  // namespace

QORDocumentEmbedingMode embeddingMode(const NSView& documentView)
{
    // The casts also match subclasses of these three.
    if (dynamic_cast<const NSTextView*>(&documentView) || dynamic_cast<const NSTableView*>(&documentView) ||
        dynamic_cast<const NSCollectionView*>(&documentView))
        return QORDocumentEmbedingMode::byUsingAutoresizingMask;
    return QORDocumentEmbedingMode::byUsingAutolayout;
}

void embed(NSScrollView& scrollView, std::unique_ptr<NSView> documentView, std::optional<QORDocumentEmbedingMode> mode)
{
    auto* clipView = new ClipView(CGRect(CGPoint(), scrollView.bounds().size));
    NSView* document = documentView.get();
    clipView->setDocumentView(documentView.release());
    resizingWithSuperview(*clipView);
    clipView->setFlipped(true);
    scrollView.setContentView(clipView);
    // With a null document the scroll view still gets its empty, flipped clip view.
    if (!document) return;

    switch (mode ? *mode : embeddingMode(*document)) {
    case QORDocumentEmbedingMode::byUsingAutoresizingMask:
        document->setFrame(scrollView.frame());
        resizingWithSuperview(usingAutoresizingMask(*document));
        break;
    case QORDocumentEmbedingMode::byUsingAutolayout:
        document->setFrame(scrollView.frame());
        usingAutoLayout(*document);
        activate(document->leadingAnchor().constraintEqualToAnchor(clipView->leadingAnchor()));
        // Both side edges are tied but no bottom edge is: in a clip view 300 wide the document is
        // 300 wide, while its height may exceed the clip view's and scroll.
        activate(clipView->trailingAnchor().constraintEqualToAnchor(document->trailingAnchor()));
        activate(document->topAnchor().constraintEqualToAnchor(clipView->topAnchor()));
        break;
    case QORDocumentEmbedingMode::asIs:
        break;
    }
}

namespace scroll_detail {

void embedTextView(NSScrollView& scrollView, std::unique_ptr<NSTextView> textView,
                   QORTextViewConfiguration configuration)
{
    // The text view must not be null; it lives on in the clip view after the move.
    NSTextView& text = *textView;
    embed(scrollView, std::move(textView));
    text.setMinSize(CGSize());
    text.setMaxSize(CGSize(largestSize, largestSize));
    text.setVerticallyResizable(true);
    text.setHorizontallyResizable(true);
    scrollView.setHasHorizontalScroller(true);
    scrollView.setHasVerticalScroller(true);

    NSTextContainer* container = text.textContainer();
    if (!container) return;
    switch (configuration) {
    case QORTextViewConfiguration::nonWrapping:
        // Tracking stops first, or the container would take the view's width back.
        container->setWidthTracksTextView(false);
        container->setSize(CGSize(largestSize, largestSize));
        break;
    case QORTextViewConfiguration::wrapping:
        // Starts at the visible width, say 285, with unlimited height, so lines break at 285;
        // tracking then keeps the width in step with the text view.
        container->setSize(CGSize(scrollView.contentSize().width, largestSize));
        container->setWidthTracksTextView(true);
        break;
    }
}

}  // namespace scroll_detail

void setMasksToBounds(NSScrollView& scrollView, bool masks)
{
    // The clip view or document view may be missing and is skipped.
    for (NSView* view : {static_cast<NSView*>(&scrollView), static_cast<NSView*>(scrollView.contentView()),
                         scrollView.documentView()}) {
        if (!view) continue;
        view->setWantsLayer(true);
        if (const auto& layer = view->layer()) layer->setMasksToBounds(masks);
    }
}

}  // namespace qo

#pragma once
// Scroll views around a document view. The factories make the scroll view class named (NSScrollView unless
// given; a ladder class through `make`), 10 × 10, flipped clip view and all; the document view gets its size
// from the scroll view. Without a mode, text, table and collection views follow the clip view by their
// autoresizing masks, and any other view by Auto Layout: as wide as the clip view, its height its own.

#include "vynUIReusable/AppKit/Ladder/Make.h"

#include "AppKitQt/NSScrollView.h"
#include "AppKitQt/NSTextView.h"

#include <memory>
#include <optional>

namespace qo {

enum class QORDocumentEmbedingMode { byUsingAutoresizingMask, byUsingAutolayout, asIs };
enum class QORTextViewConfiguration { wrapping, nonWrapping };

// The mode a document view is embedded with when none is given.
QORDocumentEmbedingMode embeddingMode(const NSView& documentView);

// Makes a flipped clip view over the scroll view's bounds the scroll view's content view, with the document
// view, which it owns. The autoresizing-mask and Auto Layout modes start the document at the scroll view's
// frame; `asIs` leaves it as it is.
void embed(NSScrollView& scrollView, std::unique_ptr<NSView> documentView,
           std::optional<QORDocumentEmbedingMode> mode = std::nullopt);

namespace scroll_detail {

// The text view resizes both ways without limit, under both scrollers; wrapping lines at the view's width,
// or never.
void embedTextView(NSScrollView& scrollView, std::unique_ptr<NSTextView> textView,
                   QORTextViewConfiguration configuration);

}  // namespace scroll_detail

// The scrollers as the platform makes them.
template <class Scroll = NSScrollView>
std::unique_ptr<Scroll> makePlainScrollView(std::unique_ptr<NSView> documentView,
                                            std::optional<QORDocumentEmbedingMode> mode = std::nullopt)
{
    auto scrollView = makeView<Scroll>(CGRect(0, 0, 10, 10));
    embed(*scrollView, std::move(documentView), mode);
    return scrollView;
}

// With a vertical scroller.
template <class Scroll = NSScrollView>
std::unique_ptr<Scroll> makeScrollView(std::unique_ptr<NSView> documentView,
                                       std::optional<QORDocumentEmbedingMode> mode = std::nullopt)
{
    auto scrollView = makePlainScrollView<Scroll>(std::move(documentView), mode);
    scrollView->setHasVerticalScroller(true);
    return scrollView;
}

template <class Scroll = NSScrollView>
std::unique_ptr<Scroll> makeScrollView(std::unique_ptr<NSTextView> textView, QORTextViewConfiguration configuration)
{
    auto scrollView = makeView<Scroll>(CGRect(0, 0, 10, 10));
    scroll_detail::embedTextView(*scrollView, std::move(textView), configuration);
    return scrollView;
}

// The scroll view, its clip view and its document view become layer-backed, their layers masking to their
// bounds or not.
void setMasksToBounds(NSScrollView& scrollView, bool masks);

}  // namespace qo

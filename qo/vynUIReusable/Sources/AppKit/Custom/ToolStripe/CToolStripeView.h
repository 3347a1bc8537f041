#pragma once
// The view an owner places in a window to show a tool stripe: the stripe's document view in a scroll view
// with invisible scrollers. It gives the stripe a fixed thickness across its direction and lays the tabs out
// again whenever the scroll view changes size.

#include "vynUIReusable/AppKit/Custom/ToolStripe/C0ToolStripeDocumentView.h"
#include "vynUIReusable/AppKit/Custom/ToolStripe/CToolStripeScrollView.h"

#include "vynFoundationExtensions/CGGeometryExtensions.h"

#include <memory>
#include <string>
#include <vector>

namespace qo {

template <PToolStripeTabItem T>
class CToolStripeView : public NSView {
public:
    using DocumentView = C0ToolStripeDocumentView<T>;
    using Item = typename DocumentView::Item;

    explicit CToolStripeView(std::unique_ptr<DocumentView> documentView)
        : NSView(CGRect(0, 0, 10, 10)),
          scrollView_(new CToolStripeScrollView()),
          clipView_(new CToolStripeClipView()),
          documentView_(documentView.release())
    {
        for (NSView* view : {static_cast<NSView*>(scrollView_), static_cast<NSView*>(clipView_)}) {
            resizingWithSuperview(*view);
            view->setFrame(bounds());
        }
        clipView_->setDocumentView(documentView_);
        scrollView_->setContentView(clipView_);
        addSubview(scrollView_);
        setWantsLayer(true);
        for (NSView* view : {static_cast<NSView*>(this), static_cast<NSView*>(scrollView_),
                             static_cast<NSView*>(clipView_), static_cast<NSView*>(documentView_)})
            if (const auto& layer = view->layer()) layer->setMasksToBounds(false);
        scrollView_->setupScrollers(!documentView_->orientation().isHorizontal());
        scrollView_->onFrameSizeDidChanged().set(std::nullopt, [stripe = NSWeakReference<CToolStripeView>(this)](const CGSize& size) {
            if (CToolStripeView* view = stripe.get()) view->documentView_->updateLayout(size);
        });
    }

    CToolStripeScrollView& scrollView() const { return *scrollView_; }
    CToolStripeClipView& clipView() const { return *clipView_; }
    DocumentView& documentView() const { return *documentView_; }

    // Setting only stores the value.
    virtual CGFloat tabRowThickness() const { return tabRowThickness_; }
    virtual void setTabRowThickness(CGFloat thickness) { tabRowThickness_ = thickness; }

    virtual void update(CGFloat tabRowThickness)
    {
        tabRowThickness_ = tabRowThickness;
        documentView_->_updateLayout(scrollView_->frame().size);
        invalidateIntrinsicContentSize();
    }
    using QWidget::update;

    virtual void appendTabItem(Item item) { documentView_->appendTabItem(std::move(item)); }
    virtual Item removeTabItem(const std::string& id) { return documentView_->removeTabItem(id); }
    virtual const std::vector<Item>& tabItems() const { return documentView_->tabItems(); }

    // The thickness across the stripe; nothing along it.
    CGSize intrinsicContentSize() const override
    {
        return documentView_->orientation().isHorizontal() ? sizeWithIntrinsicHeight(tabRowThickness_)
                                                           : sizeWithIntrinsicWidth(tabRowThickness_);
    }

private:
    CToolStripeScrollView* scrollView_;
    CToolStripeClipView* clipView_;
    DocumentView* documentView_;
    CGFloat tabRowThickness_ = 24;
};

}  // namespace qo

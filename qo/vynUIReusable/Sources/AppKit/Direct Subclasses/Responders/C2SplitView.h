#pragma once
// A ladder split view that is its own delegate, spreading its panes with `adjustSubviews` when it resizes,
// and sets up its dividers once, when it first moves into a window. A delegate set during the hooks is
// replaced.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C1SplitView.h"

#include "vynTypes/CompletionHandler.h"

namespace qo {

class C2SplitView : public C1SplitView, public NSSplitViewDelegate {
public:
    using C1SplitView::C1SplitView;

    // Fired right after `setupDividers`.
    CompletionHandler onSetupDividers;

    bool isDividersSetupCompleted() const { return isDividersSetupCompleted_; }

    void splitViewResizeSubviewsWithOldSize(NSSplitView& splitView, CGSize oldSize) override;
    void viewDidMoveToWindow() override;

protected:
    // The ladder's set-up, then the split view becomes its own delegate.
    void setup() override;
    virtual void setupDividers() {}

private:
    bool isDividersSetupCompleted_ = false;
};

}  // namespace qo

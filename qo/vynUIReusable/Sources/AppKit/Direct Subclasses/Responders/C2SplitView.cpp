/*
 * Makes the split view its own delegate and sets up dividers on first entering a window.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C2SplitView.h"

namespace qo {

void C2SplitView::setup()
{
    C1SplitView::setup();
    setDelegate(this);
}

void C2SplitView::splitViewResizeSubviewsWithOldSize(NSSplitView& splitView, CGSize)
{
    splitView.adjustSubviews();
}

void C2SplitView::viewDidMoveToWindow()
{
    C1SplitView::viewDidMoveToWindow();
    if (!window() || isDividersSetupCompleted_) return;
    setupDividers();
    onSetupDividers.fire();
    // Set last, so the hook and the callback still read false.
    isDividersSetupCompleted_ = true;
}

}  // namespace qo

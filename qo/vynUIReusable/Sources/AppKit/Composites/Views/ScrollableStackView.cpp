/*
 * Nests a stack view in a clip view, the clip view in a scroll view and the scroll view in this
 * view. The constructor only stores the orientation; setup gives it to the stack before embedding,
 * which reads it back from the stack to choose the scroller and the constraints. Whatever is
 * arranged in the stack then scrolls along that one axis.
 */
#include "vynUIReusable/AppKit/Composites/Views/ScrollableStackView.h"

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/ClipView.h"

#include "vynRuntime/Assertion.h"
#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUI/Extensions/LayoutConstraintHolders.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"

namespace qo {

ScrollableStackView::ScrollableStackView(NSUserInterfaceLayoutOrientation orientation)
    : View(CGRect(0, 0, 100, 100)), orientation_(orientation)
{
}

StackView& ScrollableStackView::stackView()
{
    return stackView_.get([] { return make<StackView>(); });
}

ScrollView& ScrollableStackView::scrollView()
{
    return scrollView_.get([] { return make<ScrollView>(CGRect()); });
}

void ScrollableStackView::setup()
{
    View::setup();
    stackView().setOrientation(orientation_);
    embedStackView();
}

void ScrollableStackView::embedStackView()
{
    scrollView();
    ScrollView& scroll = scrollView_.addTo(*this);
    activate(LayoutConstraintPin().edges({&scroll}));

    auto* clipView = new ClipView(frame());
    // Taken before release() gives up the holder's ownership, because the stack is still framed
    // and constrained below.
    StackView& stack = stackView();
    clipView->setDocumentView(stackView_.release());
    resizingWithSuperview(usingAutoresizingMask(*clipView));
    clipView->setFlipped(true);
    scroll.setContentView(clipView);

    stack.setFrame(frame());
    usingAutoLayout(stack);
    switch (stack.orientation()) {
    case NSUserInterfaceLayoutOrientation::vertical:
        scroll.setHasVerticalScroller(true);
        activate(LayoutConstraintPin().horizontalEdges({&stack}));
        // The bottom is left unpinned, so a column can grow taller than the clip view, which is
        // what gives it something to scroll.
        activate(stack.topAnchor().constraintEqualToAnchor(clipView->topAnchor()));
        break;
    case NSUserInterfaceLayoutOrientation::horizontal:
        scroll.setHasHorizontalScroller(true);
        activate(LayoutConstraintPin().verticalEdges({&stack}));
        activate(stack.leadingAnchor().constraintEqualToAnchor(clipView->leadingAnchor()));
        break;
    default:
        Assertion::unknown(stack.orientation());
        break;
    }
    scroll.setDrawsBackground(false);
}

}  // namespace qo

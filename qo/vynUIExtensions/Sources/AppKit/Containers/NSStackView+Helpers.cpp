/*
 * Fills and empties stack views: both bulk removals go through the single-view one, and setting a
 * new arrangement is a full removal followed by adding.
 */
#include "vynUIExtensions/AppKit/Containers/NSStackView+Helpers.h"

#include <algorithm>

namespace qo {

void addArrangedSubviews(NSStackView& stack, const std::vector<NSView*>& views)
{
    for (NSView* view : views) stack.addArrangedSubview(view);
}

std::unique_ptr<NSView> removeArrangedSubviewCompletely(NSStackView& stack, NSView* view)
{
    // Leaving the arrangement does not take a view out of its superview, so the second call is
    // needed; it also yields the ownership.
    stack.removeArrangedSubview(view);
    return view->removeFromSuperview();
}

std::vector<std::unique_ptr<NSView>> removeArrangedSubviewsCompletely(NSStackView& stack, const std::vector<NSView*>& views)
{
    std::vector<std::unique_ptr<NSView>> removed;
    for (NSView* view : views) removed.push_back(removeArrangedSubviewCompletely(stack, view));
    return removed;
}

std::vector<std::unique_ptr<NSView>> removeAllArrangedSubviews(NSStackView& stack)
{
    // A copy: removing changes the stack's list.
    std::vector<NSView*> arranged = stack.arrangedSubviews();
    return removeArrangedSubviewsCompletely(stack, arranged);
}

void setArrangedSubviews(NSStackView& stack, const std::vector<NSView*>& views)
{
    // The removed views live until the new ones are in, so that listing one again keeps it.
    std::vector<std::unique_ptr<NSView>> removed = removeAllArrangedSubviews(stack);
    addArrangedSubviews(stack, views);
    // A view listed again has a superview once more, which owns it, so the pointer lets go; the
    // rest are destroyed on return. With A and B arranged and B and C set, B is released and A
    // destroyed.
    for (auto& view : removed)
        if (view && view->superview()) (void)view.release();
}

void removeAllViews(NSStackView& stack)
{
    std::vector<NSView*> views = stack.views();
    for (NSView* view : views) stack.removeView(view);
}

}  // namespace qo

/*
 * Moves views between their owner's slot and a superview, so that exactly one side owns a view at
 * a time; the stack helpers do the same for whole rows.
 */
#include "vynUIReusable/AppKit/Custom/NavigationController/OwnedView.h"

#include "vynUIExtensions/AppKit/Containers/NSStackView+Helpers.h"

namespace qo {

void OwnedView::giveBack(std::unique_ptr<NSView> view)
{
    // A null pointer also fails this cast and is ignored.
    auto* owned = dynamic_cast<OwnedView*>(view.get());
    if (!owned) return;
    if (auto slot = owned->slot_.lock()) slot->held = std::move(view);
}

NSView* OwnedView::handOver(NSView* view)
{
    auto* owned = dynamic_cast<OwnedView*>(view);
    if (!owned) return view;
    // Released without being destroyed, since the caller's superview adopts it; a view already in
    // a superview is not in the slot.
    if (auto slot = owned->slot_.lock(); slot && slot->held.get() == view) (void)slot->held.release();
    return view;
}

void replaceArrangedSubviews(NSStackView& stack, const std::vector<NSView*>& views)
{
    // The removed views live until the new ones are in, so that listing one again keeps it.
    std::vector<std::unique_ptr<NSView>> removed = removeAllArrangedSubviews(stack);
    for (NSView* view : views) stack.addArrangedSubview(OwnedView::handOver(view));
    for (auto& view : removed) {
        // A view listed again now belongs to the stack, so this pointer must let go of it.
        if (view && view->superview()) (void)view.release();
        else OwnedView::giveBack(std::move(view));
    }
}

void giveBackArrangedSubviews(NSStackView& stack)
{
    for (auto& view : removeAllArrangedSubviews(stack)) OwnedView::giveBack(std::move(view));
}

}  // namespace qo

#pragma once
// Views that an object owns while no superview does. A bar button's or a navigation item's view moves between
// stacks and bars; whoever takes it out hands it back with `giveBack`, so that it is not destroyed while its
// owner lives. Once the owner is gone, the view is destroyed as any removed view.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/View.h"

#include "AppKitQt/NSStackView.h"

#include <memory>
#include <vector>

namespace qo {

class OwnedView : public View {
public:
    using View::View;

    // Where the owner keeps the view while it is not in a superview.
    struct Slot {
        std::unique_ptr<NSView> held;
    };

    // Back to the owner when the view is an owned one whose owner lives; destroyed otherwise.
    static void giveBack(std::unique_ptr<NSView> view);
    // The view leaves its superview and goes back to its owner.
    static void removeAndGiveBack(NSView& view) { giveBack(view.removeFromSuperview()); }
    // Takes an owned view from its owner's slot, for a superview to adopt; any view is answered as it is.
    static NSView* handOver(NSView* view);

private:
    template <class V>
    friend class ViewOwner;

    std::weak_ptr<Slot> slot_;
};

// The owner's side: made with its view, which it holds until a superview adopts it through `handOver`.
template <class V>
class ViewOwner {
public:
    explicit ViewOwner(std::unique_ptr<V> view) : view_(view.get())
    {
        view->slot_ = slot_;
        slot_->held = std::move(view);
    }

    // Null once a superview that held the view destroyed it.
    V* get() const { return view_.get(); }

private:
    std::shared_ptr<OwnedView::Slot> slot_ = std::make_shared<OwnedView::Slot>();
    NSWeakReference<V> view_;
};

// Empties the stack and arranges the views; views taken out and not listed again go back to their owners.
void replaceArrangedSubviews(NSStackView& stack, const std::vector<NSView*>& views);
// Takes every arranged view out of the stack and its subviews, back to their owners.
void giveBackArrangedSubviews(NSStackView& stack);

}  // namespace qo

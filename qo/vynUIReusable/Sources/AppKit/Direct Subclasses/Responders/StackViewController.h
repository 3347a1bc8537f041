#pragma once
// A view controller whose root view holds a vertical stack view, 8 points apart, inset from the root view's
// edges by `øedgeInsets` (8 on every side). The stack is placed as the root view loads, before the set-up
// hooks run; changing the insets places it again at once.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/StackView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/ViewController.h"
#include "vynUIReusable/AppKit/Ladder/HeldView.h"

#include "vynFoundationObservables/ModifyThroughCopy.h"

#include <memory>
#include <utility>

namespace qo {

class StackViewController : public ViewController {
public:
    StackViewController() = default;
    explicit StackViewController(std::unique_ptr<View> view) : ViewController(std::move(view)) {}

    // Made on first use.
    StackView& østackView();

    const NSEdgeInsets& øedgeInsets() const { return øedgeInsets_; }
    // Takes the stack view out of the root view, with its constraints, and places it again.
    void setØedgeInsets(const NSEdgeInsets& insets);
    // The result is set also when the change throws.
    template <class Modify>
    void modifyØedgeInsets(Modify&& modify)
    {
        detail::modifyThroughCopy(øedgeInsets_, std::forward<Modify>(modify),
                                  [this](const NSEdgeInsets& insets) { setØedgeInsets(insets); });
    }

    // Installs the root view, then places the stack view.
    void loadView() override;

protected:
    // Adds the stack view to the root view (loading it), pinned to its edges by the insets.
    virtual void embedStackView();

private:
    HeldView<StackView> østackView_;
    NSEdgeInsets øedgeInsets_{8, 8, 8, 8};
};

}  // namespace qo

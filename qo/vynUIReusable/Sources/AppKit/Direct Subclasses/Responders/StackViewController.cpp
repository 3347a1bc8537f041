/*
 * Keeps one lazily made stack view pinned inside the root view. Loading and every change of insets
 * both go through `embedStackView`, which reads the stored insets.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/StackViewController.h"

#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUI/Extensions/LayoutConstraintHolders.h"

namespace qo {

StackView& StackViewController::østackView()
{
    return østackView_.get([] {
        auto stack = make<StackView>(NSUserInterfaceLayoutOrientation::vertical);
        stack->setSpacing(8);
        return stack;
    });
}

void StackViewController::setØedgeInsets(const NSEdgeInsets& insets)
{
    øedgeInsets_ = insets;
    østackView();
    // Removal also drops the old pins; otherwise edges pinned at 8 would conflict with new ones
    // at, say, 12.
    østackView_.removeFromSuperview();
    embedStackView();
}

void StackViewController::loadView()
{
    ViewController::loadView();
    embedStackView();
}

void StackViewController::embedStackView()
{
    østackView();
    StackView& stack = østackView_.addTo(*view());
    activate(LayoutConstraintPin().edgesInsets({&stack}, øedgeInsets_));
}

}  // namespace qo

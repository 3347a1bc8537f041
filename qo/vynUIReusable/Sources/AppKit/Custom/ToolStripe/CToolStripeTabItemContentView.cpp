/*
 * Starts a tab's wrapper unrotated and stores the id by which the stripe matches it to its item.
 */
#include "vynUIReusable/AppKit/Custom/ToolStripe/CToolStripeTabItemContentView.h"

namespace qo {

CToolStripeTabItemContentView::CToolStripeTabItemContentView(std::string id, NSView* contentView)
    : RotatableView<NSView>(contentView, ERotatableViewRotation::none), id_(std::move(id))
{
    setClipsToBounds(*this, false);
}

}  // namespace qo

/*
 * Paints a tab separator in the colour delivered by its layout attributes, which
 * applyLayoutAttributes stores and drawRect later uses.
 */
#include "vynUIReusable/AppKit/Custom/TabBar/CTabBarSeparatorView.h"

#include "AppKit/NSGraphicsContext.h"

namespace qo {

void CTabBarSeparatorView::applyLayoutAttributes(const std::shared_ptr<NSCollectionViewLayoutAttributes>& attributes)
{
    // The cast gives null for attributes of another class, and that clears an earlier colour
    // instead of keeping it.
    auto colored = std::dynamic_pointer_cast<ColoredCollectionViewLayoutAttributes>(attributes);
    backgroundColor_ = colored ? colored->color : nullptr;
}

void CTabBarSeparatorView::drawRect(const CGRect& dirtyRect)
{
    NSGraphicsContext* context = NSGraphicsContext::currentContext();
    if (!backgroundColor_ || !context) {
        NSView::drawRect(dirtyRect);
        return;
    }
    backgroundColor_->setFill();
    // The context's own compositing, source-over unless the drawing changed it.
    context->cgContext().fillRect(bounds());
}

}  // namespace qo

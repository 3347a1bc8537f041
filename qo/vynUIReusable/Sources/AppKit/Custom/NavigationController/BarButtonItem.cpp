/*
 * Wraps a titled button or a caller's own view in a container view, pinned to all its edges. The
 * button is made on first use, and title, enabled state and handler are passed straight to it,
 * with no copy kept here.
 */
#include "vynUIReusable/AppKit/Custom/NavigationController/BarButtonItem.h"

#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUI/Extensions/LayoutConstraintHolders.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"

namespace qo {

namespace {

// Pins the view's four edges to the item's view, at once.
void fill(BarButtonItem::BarButtonItemView* itemView, NSView& view)
{
    if (!itemView) return;
    // Has to come before the pins, which tie the view to its superview.
    itemView->addSubview(&view);
    activate(LayoutConstraintPin().edges({&view}));
}

}  // namespace

void BarButtonItem::BarButtonItemView::setupUI()
{
    OwnedView::setupUI();
    // Content that draws past the item's edges, such as a focus ring, is not cut off.
    setClipsToBounds(*this, false);
}

BarButtonItem::BarButtonItem(const std::string& title) : view_(make<BarButtonItemView>())
{
    Button& made = button();
    made.setTitle(title);
    // The button() call above has made the button, so the holder has one to give up to the view
    // tree.
    fill(view(), *button_.release());
}

BarButtonItem::BarButtonItem(std::unique_ptr<NSView> customView) : view_(make<BarButtonItemView>())
{
    // A null view leaves the item with an empty container.
    if (!customView) return;
    // Without this, constraints derived from the view's frame could conflict with the edge pins.
    usingAutoLayout(*customView);
    fill(view(), *customView.release());
}

BarButtonItem::BarButtonItem(const std::string& title, ActionHandler handler) : BarButtonItem(title)
{
    setHandler(std::move(handler));
}

std::optional<std::string> BarButtonItem::title()
{
    std::string text = button().title();
    // Empty and missing titles are the same: setTitle(std::nullopt) stores "", which reads back as
    // none.
    if (text.empty()) return std::nullopt;
    return text;
}

void BarButtonItem::setTitle(std::optional<std::string> title) { button().setTitle(title.value_or("")); }

Button& BarButtonItem::button()
{
    return button_.get([] { return std::make_unique<Button>(); });
}

bool BarButtonItem::isEnabled() { return button().isEnabled(); }
void BarButtonItem::setEnabled(bool enabled) { button().setEnabled(enabled); }

// The qualified name is needed because the member of the same name hides the free function.
void BarButtonItem::setHandler(ActionHandler handler) { qo::setHandler(button(), std::move(handler)); }

}  // namespace qo

#pragma once
// A bar, 36 high, that shows the view of its top item and animates between items: a pushed item slides in
// from the right over the old one, a popped one slides out to the right and fades, replacing all items
// cross-fades. Outside a transition its one subview is the top item's view.

#include "vynUIReusable/AppKit/Custom/NavigationController/NavigationItem.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/View.h"

#include <memory>
#include <optional>
#include <vector>

class NSColor;

namespace qo {

class NavigationController;

class NavigationBar : public View {
public:
    using Items = std::vector<std::shared_ptr<NavigationItem>>;

    explicit NavigationBar(const CGRect& frame = CGRect());
    ~NavigationBar() override;

    // The view's background colour.
    virtual std::shared_ptr<NSColor> barBackgroundColor() const { return backgroundColor(); }
    virtual void setBarBackgroundColor(std::shared_ptr<NSColor> color) { setBackgroundColor(std::move(color)); }

    // The last one is the top item.
    virtual const Items& items() const { return items_; }
    virtual std::shared_ptr<NavigationItem> topItem() const { return items_.empty() ? nullptr : items_.back(); }

    virtual void pushItem(std::shared_ptr<NavigationItem> item, bool animated);
    // The removed item; none when there was none.
    virtual std::shared_ptr<NavigationItem> popItem(bool animated);
    // None means no items.
    virtual void setItems(std::optional<Items> items, bool animated);
    // Replaces the bar's subviews by the top item's view, over the bounds.
    virtual void showTopItem();

protected:
    void setupLayout() override;

private:
    friend class NavigationController;

    // The view the bar showed before a change: its only subview outside a transition, the one on top during one.
    NSView* oldView() const;
    // Runs one transition group; its end takes the old view out of the bar, at full alpha again.
    void transition(NSView* old, double duration, bool easesOut, const std::function<void()>& changes);
    // The top item's view, framed, alpha 0, directly below the old view.
    NavigationItemView* uncoverTopItem(NSView* old);

    Items items_;
};

}  // namespace qo

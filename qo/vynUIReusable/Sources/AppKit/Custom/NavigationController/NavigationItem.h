#pragma once
// One entry of a navigation bar: a back button and optional buttons on the left, a title in the middle, optional
// buttons on the right. Every view controller owns one, made on first use from its title.

#include "vynUIReusable/AppKit/Custom/NavigationController/BarButtonItem.h"
#include "vynUIReusable/AppKit/Custom/NavigationController/OwnedView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/StackView.h"
#include "vynUIReusable/AppKit/Ladder/HeldView.h"

#include "vynTypes/CompletionHandler.h"

#include "AppKitQt/NSViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qo {

// Three rows, centred vertically: left from the leading edge, right to the trailing edge, middle centred.
class NavigationItemView : public OwnedView {
public:
    ~NavigationItemView() override;

    // The view in the middle, written by the item.
    NSView* titleView() const { return titleView_.get(); }
    void setTitleView(NSView* view) { titleView_ = view; }

    virtual StackView& stackViewLeft();
    virtual StackView& stackViewMiddle();
    virtual StackView& stackViewRight();

protected:
    void setupUI() override;
    void setupLayout() override;

private:
    NSWeakReference<NSView> titleView_;
    HeldView<StackView> stackViewLeft_;
    HeldView<StackView> stackViewMiddle_;
    HeldView<StackView> stackViewRight_;
};

class NavigationItem {
public:
    using Items = std::vector<std::shared_ptr<BarButtonItem>>;

    // Made through `navigationItem(controller)`.
    explicit NavigationItem(std::optional<std::string> title);
    NavigationItem(const NavigationItem&) = delete;
    NavigationItem& operator=(const NavigationItem&) = delete;
    virtual ~NavigationItem() = default;

    // The back button's text, usually the previous controller's title; "Back" without one.
    std::optional<std::string> internalBackButtonTitle;
    // Fired when the back button is clicked.
    CompletionHandler onBack;

    // What the bar shows; null only once a view that held it destroyed it.
    NavigationItemView* view() const { return view_.get(); }
    const std::shared_ptr<BarButtonItem>& backBarButtonItem() const { return backBarButtonItem_; }

    virtual const std::optional<std::string>& title() const { return title_; }
    // A new label shows the title; none leaves the middle empty.
    virtual void setTitle(std::optional<std::string> title);
    virtual const std::optional<Items>& leftBarButtonItems() const { return leftBarButtonItems_; }
    virtual void setLeftBarButtonItems(std::optional<Items> items);
    virtual const std::optional<Items>& rightBarButtonItems() const { return rightBarButtonItems_; }
    virtual void setRightBarButtonItems(std::optional<Items> items);
    // Whether the back button stays in front of the left buttons once they are set; false at first.
    virtual bool leftItemsSupplementBackButton() const { return leftItemsSupplementBackButton_; }
    virtual void setLeftItemsSupplementBackButton(bool supplements);

    // "◀︎ " and the back button's text.
    virtual void updateBackButton();
    // The left buttons, behind the back button when it supplements them.
    virtual void updateLeftItems();

private:
    void updateTitleView();
    void updateRightItems();

    ViewOwner<NavigationItemView> view_;
    std::shared_ptr<BarButtonItem> backBarButtonItem_ = std::make_shared<BarButtonItem>("");
    std::optional<std::string> title_;
    std::optional<Items> leftBarButtonItems_;
    std::optional<Items> rightBarButtonItems_;
    bool leftItemsSupplementBackButton_ = false;
};

// The controller's item: made on first use, from the controller's title, and kept with the controller.
std::shared_ptr<NavigationItem> navigationItem(NSViewController& controller);

}  // namespace qo

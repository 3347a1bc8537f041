#pragma once
// A bar of two groups of views: one flush with its leading edge, one flush with its trailing edge, inside a
// margin. The gap between the groups is at least the items' spacing once both have views; the free space lies
// between them. The bar owns the views it is given; views taken out go back to their owners (a bar button
// item's view) or are destroyed, unless they are listed again.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/StackView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/View.h"
#include "vynUIReusable/AppKit/Ladder/HeldView.h"

#include "vynUI/Extensions/ConstraintsSet.h"

#include <memory>
#include <optional>
#include <vector>

namespace qo {

class ActionsBar : public View {
public:
    explicit ActionsBar(const CGRect& frame = CGRect());
    ~ActionsBar() override;

    virtual const std::vector<NSView*>& leftItems() const { return leftItems_; }
    virtual void setLeftItems(std::vector<NSView*> items);
    virtual const std::vector<NSView*>& rightItems() const { return rightItems_; }
    virtual void setRightItems(std::vector<NSView*> items);

    virtual View& containerView();
    virtual StackView& leftItemsStackView();
    virtual StackView& rightItemsStackView();
    virtual ConstraintsSet::AllEdges& edgesConstraint();
    // rightItemsStackView.leading >= leftItemsStackView.trailing + constant.
    virtual const std::shared_ptr<NSLayoutConstraint>& stackViewsSpacing();

    // Inside each group, and the gap between the groups while both have views; 8 at first.
    virtual CGFloat itemsSpacing() const { return itemsSpacing_; }
    virtual void setItemsSpacing(CGFloat spacing);
    // Of the container inside the bar; 8 on every side at first.
    virtual NSEdgeInsets edgeInsets() const { return edgeInsets_; }
    virtual void setEdgeInsets(const NSEdgeInsets& insets);

    // The first view of a group.
    NSView* leftItem() const { return leftItems_.empty() ? nullptr : leftItems_.front(); }
    NSView* rightItem() const { return rightItems_.empty() ? nullptr : rightItems_.front(); }
    void setLeftItem(NSView* item) { setLeftItems({item}); }
    void setRightItem(NSView* item) { setRightItems({item}); }
    void addLeftItem(NSView* item);
    void addRightItem(NSView* item);
    void removeAllLeftItems() { setLeftItems({}); }
    void removeAllRightItems() { setRightItems({}); }

protected:
    void setupUI() override;
    void setupLayout() override;
    void setupDefaults() override;

private:
    void setItems(std::vector<NSView*>& group, StackView& stack, std::vector<NSView*> items);
    void addItem(std::vector<NSView*>& group, StackView& stack, NSView* item);
    void updateSpacing();

    std::vector<NSView*> leftItems_;
    std::vector<NSView*> rightItems_;
    HeldView<View> containerView_;
    HeldView<StackView> leftItemsStackView_;
    HeldView<StackView> rightItemsStackView_;
    std::unique_ptr<ConstraintsSet::AllEdges> edgesConstraint_;
    std::shared_ptr<NSLayoutConstraint> stackViewsSpacing_;
    CGFloat itemsSpacing_ = 8;
    NSEdgeInsets edgeInsets_{8, 8, 8, 8};
};

}  // namespace qo

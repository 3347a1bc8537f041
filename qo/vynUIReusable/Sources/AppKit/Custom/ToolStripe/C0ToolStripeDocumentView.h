#pragma once
// The view that holds a tool stripe's tabs: it lays them out end to end in the direction of its orientation,
// tells its owner which tab was clicked, and adds, inserts, removes and moves tabs on request. It is the
// document view of the stripe's scroll view.

#include "vynUIReusable/AppKit/Custom/ToolStripe/CToolStripeTabItemContentView.h"
#include "vynUIReusable/AppKit/Custom/ToolStripe/EToolStripeOrientation.h"
#include "vynUIReusable/AppKit/Custom/ToolStripe/ToolStripeLog.h"

#include "vynTypes/EventHandler.h"
#include "vynUIExtensions/Common/ClosureActions.h"

#include "AppKitQt/NSGestureRecognizer.h"
#include "Foundation/UUID.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace qo {

template <PToolStripeTabItem T>
class C0ToolStripeDocumentView : public NSView {
public:
    using Item = std::shared_ptr<T>;

    explicit C0ToolStripeDocumentView(EToolStripeOrientation orientation)
        : NSView(CGRect(0, 0, 10, 10)), orientation_(orientation), id_(UUID().uuidString())
    {
        NSView& content = _tabItemsContentView();
        content.setFrame(CGRect(0, 0, 10, 10));
        resizingWithSuperview(content);
        setClipsToBounds(content, false);
        setWantsLayer(true);
        NSClickGestureRecognizer& recognizer = singleClickRecognizer();
        recognizer.setDelaysPrimaryMouseButtonEvents(true);
        setHandler(recognizer, this, [](C0ToolStripeDocumentView& view) { view._handleClick(); });
    }

    // Made on first use and added to the view.
    virtual NSClickGestureRecognizer& singleClickRecognizer()
    {
        if (!singleClickRecognizer_) {
            singleClickRecognizer_ = std::make_shared<NSClickGestureRecognizer>();
            addGestureRecognizer(singleClickRecognizer_);
        }
        return *singleClickRecognizer_;
    }

    // In stripe order: the first is the first tab.
    virtual const std::vector<Item>& tabItems() const { return tabItems_; }
    virtual void setTabItems(std::vector<Item> items) { tabItems_ = std::move(items); }

    // Announces the item whose tab was clicked.
    EventHandler<Item>& onDidSelect() { return onDidSelect_; }

    // The parent of all tab wrappers, made on first use; it fills the document view.
    virtual NSView& _tabItemsContentView()
    {
        if (!tabItemsContentView_) {
            tabItemsContentView_ = new NSView();
            addSubview(tabItemsContentView_);
        }
        return *tabItemsContentView_;
    }

    EToolStripeOrientation orientation() const { return orientation_; }
    // A UUID string made at creation; identifies the stripe.
    const std::string& id() const { return id_; }

    // Lays the tabs out for the area to fill, through the class's own `_updateLayout`.
    void updateLayout(const CGSize& size) { _updateLayout(size); }

    // The removed item, or none when no item has the id.
    virtual Item removeTabItem(const std::string& id)
    {
        auto found = std::find_if(tabItems_.begin(), tabItems_.end(), [&](const Item& item) { return item->id() == id; });
        if (found == tabItems_.end()) return nullptr;
        Item removed = *found;
        tabItems_.erase(found);
        for (CToolStripeTabItemContentView* wrapper : _tabItemContentViews()) {
            if (wrapper->id() != removed->id()) continue;
            wrapper->removeFromSuperview();
            break;
        }
        _updateLayout(bounds().size);
        return removed;
    }

    virtual void appendTabItem(Item item) { insertTabItem(std::move(item), tabItems_.size()); }

    // The index lies in 0 to the number of items, inclusive.
    virtual void insertTabItem(Item item, std::size_t index)
    {
        index = std::min(index, tabItems_.size());
        tabItems_.insert(tabItems_.begin() + std::ptrdiff_t(index), item);
        auto* wrapper = new CToolStripeTabItemContentView(item->id(), item->view());
        wrapper->update(_tabItemRotation());
        _tabItemsContentView().addSubview(wrapper);
        _updateLayout(bounds().size);
    }

    // Both indices count positions before the move; `to` names the gap before which the item lands. A `from`
    // outside the list does nothing; `to` stays within 0 to the number of items, inclusive.
    virtual void moveTabItem(std::size_t from, std::size_t to)
    {
        if (from == to || from >= tabItems_.size()) return;
        Item item = tabItems_[from];
        tabItems_.erase(tabItems_.begin() + std::ptrdiff_t(from));
        toolStripeLogger()->verbose("moveTabItem", LogDetails{{"from", from}, {"to", to}}, "M");
        std::size_t index = std::min(from < to ? to - 1 : to, tabItems_.size());
        tabItems_.insert(tabItems_.begin() + std::ptrdiff_t(index), std::move(item));
        _updateLayout(bounds().size);
    }

    // Places the tabs end to end for the area to fill and sizes the view: it fills the area and grows beyond
    // it along the stripe when the tabs need more room. The view is not flipped, so y grows upwards.
    virtual void _updateLayout(const CGSize& size)
    {
        std::vector<CToolStripeTabItemContentView*> wrappers = _orderedTabItemContentViews();
        using O = EToolStripeOrientation;
        bool fromTheFarEnd = orientation_ == O::horizontalTrailing || orientation_ == O::rotatedClockwiseTopAlligned ||
                             orientation_ == O::rotatedCounterClockwiseTopAlligned;
        if (fromTheFarEnd) std::reverse(wrappers.begin(), wrappers.end());
        bool horizontal = orientation_.isHorizontal();
        CGFloat total = 0;
        for (CToolStripeTabItemContentView* wrapper : wrappers) {
            CGSize tab = wrapper->intrinsicContentSize();
            if (horizontal) {
                wrapper->setFrame(CGRect(total, 0, tab.width, size.height));
                total += tab.width;
            } else {
                wrapper->setFrame(CGRect(0, total, size.width, tab.height));
                total += tab.height;
            }
        }
        // Pushed against the far end, the reversed order puts the first tab there.
        CGPoint shift;
        if (orientation_ == O::rotatedClockwiseTopAlligned || orientation_ == O::rotatedCounterClockwiseTopAlligned)
            shift.y = std::max<CGFloat>(size.height - total, 0);
        if (orientation_ == O::horizontalTrailing) shift.x = std::max<CGFloat>(size.width - total, 0);
        if (shift.x > 0 || shift.y > 0)
            for (CToolStripeTabItemContentView* wrapper : wrappers) {
                CGPoint origin = wrapper->frame().origin;
                wrapper->setFrameOrigin({origin.x + shift.x, origin.y + shift.y});
            }
        if (horizontal) setFrameSize({std::max(size.width, total), size.height});
        else setFrameSize({size.width, std::max(size.height, total)});
        toolStripeLogger()->verbose("_updateLayout", LogDetails{{"frame", toString(frame())}, {"bounds", toString(bounds())}},
                                    "V");
    }

    // The wrappers in stripe order: for each item the first wrapper with its id; an item without one adds
    // nothing.
    virtual std::vector<CToolStripeTabItemContentView*> _orderedTabItemContentViews()
    {
        std::vector<CToolStripeTabItemContentView*> wrappers = _tabItemContentViews();
        std::vector<CToolStripeTabItemContentView*> ordered;
        for (const Item& item : tabItems_) {
            auto found = std::find_if(wrappers.begin(), wrappers.end(),
                                      [&](CToolStripeTabItemContentView* wrapper) { return wrapper->id() == item->id(); });
            if (found != wrappers.end()) ordered.push_back(*found);
        }
        return ordered;
    }

    // The tab wrappers in subview order.
    virtual std::vector<CToolStripeTabItemContentView*> _tabItemContentViews()
    {
        return subviewsOfType<CToolStripeTabItemContentView>(_tabItemsContentView());
    }

    virtual ERotatableViewRotation _tabItemRotation() { return orientation_.tabRotation(); }

protected:
    // Fires `onDidSelect` with the item of the first tab under the click that has one.
    virtual void _handleClick()
    {
        CGPoint tapPoint = singleClickRecognizer().locationInView(this);
        if (tabItems_.empty()) toolStripeLogger()->verbose("Did tap", LogDetails{{"tapPoint", toString(tapPoint)}});
        for (CToolStripeTabItemContentView* wrapper : _tabItemContentViews()) {
            if (!wrapper->frame().contains(tapPoint)) continue;
            auto found = std::find_if(tabItems_.begin(), tabItems_.end(),
                                      [&](const Item& item) { return item->id() == wrapper->id(); });
            if (found == tabItems_.end()) continue;
            toolStripeLogger()->verbose("Did tap", LogDetails{{"tapPoint", toString(tapPoint)}, {"id", wrapper->id()}});
            onDidSelect_.fire(*found);
            return;
        }
    }

private:
    std::shared_ptr<NSClickGestureRecognizer> singleClickRecognizer_;
    std::vector<Item> tabItems_;
    EventHandler<Item> onDidSelect_;
    NSView* tabItemsContentView_ = nullptr;
    EToolStripeOrientation orientation_;
    std::string id_;
};

}  // namespace qo

#pragma once
// A horizontal strip of tabs: one cell of the class `ItemView` per element of `tabs`, in one row that
// scrolls when it does not fit. Every user action reaches `eventHandler`; the tab bar never changes `tabs`
// by itself, not even when a tab's close control is used.

#include "vynUIReusable/AppKit/Custom/TabBar/TabBarTabViewItem.h"
#include "vynUIReusable/AppKit/Custom/TabBar/TabBarViewBase.h"

#include "Foundation/NSObject.h"

#include <algorithm>
#include <concepts>
#include <functional>
#include <optional>
#include <vector>

namespace qo {

template <class Item>
struct TabBarEvent {
    enum class Kind { select, close, leadingSupplementaryViewDidClicked, trailingSupplementaryViewDidClicked };

    Kind kind;
    // For `select` and `close`: the tab and its index.
    std::optional<Item> item;
    long index = -1;

    static TabBarEvent select(Item item, long at) { return {Kind::select, std::move(item), at}; }
    static TabBarEvent close(Item item, long at) { return {Kind::close, std::move(item), at}; }
    static TabBarEvent leadingSupplementaryViewDidClicked() { return {Kind::leadingSupplementaryViewDidClicked}; }
    static TabBarEvent trailingSupplementaryViewDidClicked() { return {Kind::trailingSupplementaryViewDidClicked}; }

    friend bool operator==(const TabBarEvent&, const TabBarEvent&) = default;
};

template <std::equality_comparable Item, class ItemView>
    requires std::derived_from<ItemView, TabBarTabViewItem<Item>>
class TabBarView : public TabBarViewBase {
public:
    using Event = TabBarEvent<Item>;

    TabBarView() = default;

    std::function<void(const Event&)> eventHandler;

    const std::vector<Item>& tabs() const { return tabs_; }
    // Reloads the cells, then updates the supplementary views.
    virtual void setTabs(std::vector<Item> tabs)
    {
        tabs_ = std::move(tabs);
        collectionView().reloadData();
        updateArrowsVisibility();
    }

    // Other indexes are ignored; no event is sent.
    virtual void removeTab(long index)
    {
        if (index < 0 || index >= long(tabs_.size())) return;
        // The reload of the shortened tabs supersedes the batch's deletion.
        collectionView().performBatchUpdates(
            [&] {
                std::vector<Item> tabs = tabs_;
                tabs.erase(tabs.begin() + index);
                setTabs(std::move(tabs));
                collectionView().deleteItemsAtIndexPaths({NSIndexPath::indexPathForItem(index, 0)});
            },
            nullptr);
    }
    using TabBarViewBase::selectTab;
    // The first tab equal to the item; nothing when there is none.
    virtual void selectTab(const Item& item)
    {
        auto found = std::find(tabs_.begin(), tabs_.end(), item);
        if (found != tabs_.end()) selectTab(long(found - tabs_.begin()));
    }

    std::optional<CGFloat> itemWidth(const NSIndexPath& indexPath, CGFloat height) override
    {
        const Item* tab = this->tab(indexPath.item());
        return tab ? ItemView::preferredWidth(*tab, height) : std::nullopt;
    }

    long numberOfItemsInSection(NSCollectionView&, long) override { return long(tabs_.size()); }
    std::shared_ptr<NSCollectionViewItem> itemForRepresentedObjectAtIndexPath(NSCollectionView& view,
                                                                              const NSIndexPath& indexPath) override
    {
        const Item* found = tab(indexPath.item());
        if (!found) return nullptr;
        const Item& tab = *found;
        auto made = view.makeItemWithIdentifier(cellID(), indexPath);
        if (auto cell = std::dynamic_pointer_cast<ItemView>(made)) {
            cell->update(tab);
            // The index as it is now: every change of the tabs hands the cells out again.
            cell->onClose.set([bar = NSWeakReference<TabBarView>(this), tab, index = long(indexPath.item())] {
                if (TabBarView* view = bar.get(); view && view->eventHandler) view->eventHandler(Event::close(tab, index));
            });
        }
        return made;
    }

protected:
    long tabCount() const override { return long(tabs_.size()); }
    void registerCellClass() override { collectionView().template registerClassForItemWithIdentifier<ItemView>(cellID()); }
    void userDidSelectTab(long index) override
    {
        const Item* tab = this->tab(index);
        if (tab && eventHandler) eventHandler(Event::select(*tab, index));
    }
    void supplementaryViewDidClick(bool leading) override
    {
        if (eventHandler)
            eventHandler(leading ? Event::leadingSupplementaryViewDidClicked() : Event::trailingSupplementaryViewDidClicked());
    }

private:
    // Null outside the tabs.
    const Item* tab(long index) const
    {
        return index >= 0 && index < long(tabs_.size()) ? &tabs_[std::size_t(index)] : nullptr;
    }

    std::vector<Item> tabs_;
};

}  // namespace qo

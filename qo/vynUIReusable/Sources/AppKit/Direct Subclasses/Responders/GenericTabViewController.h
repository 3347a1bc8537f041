#pragma once
// A tab view controller whose items carry identifiers of one equatable type, selected and found by
// identifier. Items of other classes, and identifiers of other types, are passed over.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/TabViewController.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/TabViewItem.h"

#include <concepts>
#include <memory>
#include <optional>
#include <vector>

namespace qo {

template <std::equality_comparable ID>
class GenericTabViewController : public TabViewController {
public:
    using Item = GenericTabViewItem<ID>;

    GenericTabViewController() = default;

    // The items of this class, in their order.
    virtual std::vector<std::shared_ptr<Item>> items() const
    {
        std::vector<std::shared_ptr<Item>> found;
        for (const auto& item : tabViewItems())
            if (auto generic = std::dynamic_pointer_cast<Item>(item)) found.push_back(std::move(generic));
        return found;
    }
    // The tab view items become exactly these; items of other classes go too.
    virtual void setItems(const std::vector<std::shared_ptr<Item>>& items)
    {
        setTabViewItems(std::vector<NSTabView::Item>(items.begin(), items.end()));
    }

    // Writes the selected index only when it changes.
    virtual void select(const ID& id)
    {
        std::optional<long> index = this->index(id);
        if (index && *index != selectedTabViewItemIndex()) setSelectedTabViewItemIndex(*index);
    }
    // The first item, of any class, whose identifier is this one.
    virtual std::optional<long> index(const ID& id) const
    {
        const auto& all = tabViewItems();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (matches(*all[i], id)) return long(i);
        return std::nullopt;
    }
    // The first item whose identifier is this one, when it is of this class; none when it is not.
    virtual std::shared_ptr<Item> item(const ID& id) const
    {
        for (const auto& candidate : tabViewItems())
            if (matches(*candidate, id)) return std::dynamic_pointer_cast<Item>(candidate);
        return nullptr;
    }

private:
    static bool matches(const NSTabViewItem& item, const ID& id)
    {
        const ID* identifier = std::any_cast<ID>(&item.identifier());
        return identifier && *identifier == id;
    }
};

}  // namespace qo

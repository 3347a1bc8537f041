#pragma once
// A toolbar delegate whose answers are plain data: three lists of identifiers, a closure that makes items,
// and a handler told when items are added or removed. The toolbar holds its delegate weakly: the object that
// makes the delegate keeps it.

#include "AppKitQt/NSToolbar.h"

#include <functional>
#include <memory>
#include <vector>

namespace qo {

class NSToolbarGenericDelegate : public NSToolbarDelegate {
public:
    class Event {
    public:
        enum class Kind { willAddItem, didRemoveItem };

        static Event willAddItem(std::shared_ptr<NSToolbarItem> item, long index)
        {
            return Event(Kind::willAddItem, std::move(item), index);
        }
        static Event didRemoveItem(std::shared_ptr<NSToolbarItem> item)
        {
            return Event(Kind::didRemoveItem, std::move(item), 0);
        }

        Kind kind() const { return kind_; }
        const std::shared_ptr<NSToolbarItem>& item() const { return item_; }
        // The new index of an item about to be added; 0 for a removal.
        long index() const { return index_; }

    private:
        Event(Kind kind, std::shared_ptr<NSToolbarItem> item, long index)
            : kind_(kind), item_(std::move(item)), index_(index)
        {
        }

        Kind kind_;
        std::shared_ptr<NSToolbarItem> item_;
        long index_;
    };

    using EventHandler = std::function<void(const Event&)>;
    // Given an identifier and whether the item will be inserted into the toolbar.
    using MakeItemCallback = std::function<std::shared_ptr<NSToolbarItem>(const NSToolbarItemIdentifier&, bool)>;

    std::vector<NSToolbarItemIdentifier> selectableItemIdentifiers;
    std::vector<NSToolbarItemIdentifier> defaultItemIdentifiers;
    std::vector<NSToolbarItemIdentifier> allowedItemIdentifiers;
    EventHandler eventHandler;
    MakeItemCallback makeItemCallback;

    std::shared_ptr<NSToolbarItem> toolbarItemForItemIdentifier(NSToolbar& toolbar,
                                                                const NSToolbarItemIdentifier& identifier,
                                                                bool willBeInserted) override;
    std::vector<NSToolbarItemIdentifier> toolbarDefaultItemIdentifiers(NSToolbar& toolbar) override;
    std::vector<NSToolbarItemIdentifier> toolbarAllowedItemIdentifiers(NSToolbar& toolbar) override;
    std::vector<NSToolbarItemIdentifier> toolbarSelectableItemIdentifiers(NSToolbar& toolbar) override;
    // Passes on notifications whose user information has the item (and, for an addition, an integer
    // "newIndex"); others are ignored.
    void toolbarWillAddItem(const NSNotification& notification) override;
    void toolbarDidRemoveItem(const NSNotification& notification) override;
};

}  // namespace qo

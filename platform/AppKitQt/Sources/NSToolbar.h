#pragma once
// A window's toolbar over a QToolBar: items made by the delegate from identifiers, shown in order. The user
// customises it from its context menu, which lists the allowed items; with autosave on, the identifiers and
// the display mode are kept in the user defaults under a key made from the toolbar's identifier.

#include "AppKitQt/NSToolbarItem.h"
#include "Foundation/Badge.h"
#include "Foundation/NSNotification.h"
#include "Foundation/NSObject.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class NSWindow;
class QMenu;
class QToolBar;

using NSToolbarIdentifier = std::string;

// User information: "item" (the item, a `std::shared_ptr<NSToolbarItem>`) and "newIndex" (its index).
inline const NSNotificationName NSToolbarWillAddItemNotification = "NSToolbarWillAddItemNotification";
// User information: "item".
inline const NSNotificationName NSToolbarDidRemoveItemNotification = "NSToolbarDidRemoveItemNotification";

class NSToolbarDelegate : public NSObject {
public:
    // The item for the identifier; `willBeInserted` is false when the item is only asked for its labels.
    virtual std::shared_ptr<NSToolbarItem> toolbarItemForItemIdentifier(NSToolbar& toolbar,
                                                                        const NSToolbarItemIdentifier& identifier,
                                                                        bool willBeInserted);
    virtual std::vector<NSToolbarItemIdentifier> toolbarDefaultItemIdentifiers(NSToolbar& toolbar);
    virtual std::vector<NSToolbarItemIdentifier> toolbarAllowedItemIdentifiers(NSToolbar& toolbar);
    virtual std::vector<NSToolbarItemIdentifier> toolbarSelectableItemIdentifiers(NSToolbar& toolbar);
    // With the notifications of the same names, before they go to the notification centre.
    virtual void toolbarWillAddItem(const NSNotification& notification);
    virtual void toolbarDidRemoveItem(const NSNotification& notification);
};

class NSToolbar : public NSObject {
public:
    enum class DisplayMode { default_ = 0, iconAndLabel = 1, iconOnly = 2, labelOnly = 3 };

    explicit NSToolbar(NSToolbarIdentifier identifier);
    ~NSToolbar() override;

    const NSToolbarIdentifier& identifier() const { return identifier_; }

    // Held weakly.
    NSToolbarDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(NSToolbarDelegate* delegate) { delegate_ = delegate; }

    const std::vector<std::shared_ptr<NSToolbarItem>>& items() const { return items_; }
    // Asks the delegate for the item and inserts it, clamped to the items' range; nothing when the delegate
    // has no item for the identifier.
    void insertItemWithItemIdentifier(const NSToolbarItemIdentifier& identifier, long index);
    void removeItemAtIndex(long index);

    bool allowsUserCustomization() const { return allowsUserCustomization_; }
    void setAllowsUserCustomization(bool allows) { allowsUserCustomization_ = allows; }
    bool autosavesConfiguration() const { return autosavesConfiguration_; }
    void setAutosavesConfiguration(bool autosaves) { autosavesConfiguration_ = autosaves; }
    DisplayMode displayMode() const { return displayMode_; }
    void setDisplayMode(DisplayMode mode);

    bool isVisible() const { return visible_; }
    void setVisible(bool visible);

    // Choosing an item whose identifier the delegate calls selectable selects it.
    const std::optional<NSToolbarItemIdentifier>& selectedItemIdentifier() const { return selected_; }
    void setSelectedItemIdentifier(std::optional<NSToolbarItemIdentifier> identifier);

    // The user-defaults key of the saved configuration.
    std::string configurationKey() const;

    // The window showing the toolbar, or null.
    NSWindow* window() const { return window_; }

    // The toolbar's QToolBar, made with the toolbar.
    QToolBar* qtToolBar() const;
    // The context menu: the allowed items by palette label, checked when shown; checking one appends it,
    // unchecking removes it. Made afresh on each call; null when the user may not customise the toolbar.
    QMenu* customizationMenu();

    // For the window that shows the toolbar, or stops showing it (null).
    void install(Badge<NSWindow>, NSWindow* window) { install(window); }
    void setWindow(Badge<NSWindow>, NSWindow* window) { window_ = window; }
    // For an item, after its view changed while shown, or when it was chosen.
    void itemsChanged(Badge<NSToolbarItem>) { itemsChanged(); }
    void itemWasChosen(Badge<NSToolbarItem>, const NSToolbarItem& item) { itemWasChosen(item); }

private:

    // Shown by the window, or by none.
    void install(NSWindow* window);
    // Fills the toolbar once, when a window first shows it or items are first inserted or removed: from the
    // saved configuration when there is one, else from the delegate's default identifiers.
    void loadItems();
    void itemsChanged();
    void itemWasChosen(const NSToolbarItem& item);
    void saveConfiguration() const;
    // The identifiers and display mode saved for the toolbar, when there are.
    bool loadConfiguration(std::vector<NSToolbarItemIdentifier>& identifiers);
    void insertItem(std::shared_ptr<NSToolbarItem> item, long index, bool save);

    NSToolbarIdentifier identifier_;
    NSWeakReference<NSToolbarDelegate> delegate_;
    std::vector<std::shared_ptr<NSToolbarItem>> items_;
    bool allowsUserCustomization_ = false;
    bool autosavesConfiguration_ = false;
    DisplayMode displayMode_ = DisplayMode::default_;
    bool visible_ = true;
    bool installed_ = false;
    std::optional<NSToolbarItemIdentifier> selected_;
    NSWindow* window_ = nullptr;
    std::unique_ptr<QToolBar> qtToolBar_;
    std::unique_ptr<QMenu> menu_;
};

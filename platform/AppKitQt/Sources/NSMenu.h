#pragma once
// A menu: a list of items shown by a QMenu. Before it shows or is searched for a key equivalent, a menu
// updates: with automatic enabling, each item is enabled only when something would receive its action and
// that receiver validates it.

#include "AppKit/NSAppearance.h"
#include "AppKit/NSFont.h"
#include "AppKitQt/NSMenuItem.h"

#include <memory>
#include <string>
#include <vector>

class NSView;
class QMenu;

class NSApplication;

class NSMenu : public NSObject, public std::enable_shared_from_this<NSMenu> {
public:
    explicit NSMenu(std::string title = "");
    ~NSMenu() override;

    const std::string& title() const { return title_; }
    void setTitle(std::string title);

    const std::vector<std::shared_ptr<NSMenuItem>>& items() const { return items_; }
    long numberOfItems() const { return long(items_.size()); }
    // An item already in a menu leaves it first.
    void addItem(std::shared_ptr<NSMenuItem> item);
    void insertItem(std::shared_ptr<NSMenuItem> item, long index);
    void removeItem(const std::shared_ptr<NSMenuItem>& item);
    void removeItemAtIndex(long index);
    void removeAllItems();
    long indexOfItem(const NSMenuItem& item) const;

    bool autoenablesItems() const { return autoenables_; }
    void setAutoenablesItems(bool autoenables) { autoenables_ = autoenables; }
    // Enables the items as described above; subclasses that rebuild their items call this too.
    virtual void update();

    // Sends the item's action: to its target, else along the key window's responder chain.
    void performActionForItemAtIndex(long index);
    // Finds the enabled item, here or in a submenu, whose key equivalent the key-down event is, and
    // performs it; false when there is none. An item whose modifiers are exactly those held wins over
    // one that only Shift set apart.
    bool performKeyEquivalent(const NSEvent& event);

    // Shows the menu at the event's location in the view's window; the view hears it close.
    static void popUpContextMenu(const std::shared_ptr<NSMenu>& menu, const NSEvent& event, NSView* view);

    // Whether windows show the main menu in their menu bars.
    static bool menuBarVisible();
    static void setMenuBarVisible(bool visible);

    // The menu's QMenu, made on first use.
    QMenu* qtMenu();

    // The font of the items' titles: the menu font (the system font at 14 points) unless set.
    NSFont font() const { return font_ ? *font_ : NSFont::systemFontOfSize(14); }
    void setFont(std::optional<NSFont> font);

    // For the application, as the menu becomes its main menu or stops being it.
    void setIsMainMenu(Badge<NSApplication>, bool isMainMenu) { isMainMenu_ = isMainMenu; }

private:

    // Updates this menu and then each submenu as it is reached; answers the first enabled exact match and
    // keeps the first enabled Shift-typed one in `shiftTyped`.
    std::shared_ptr<NSMenuItem> itemForKeyEquivalent(const NSEvent& event, std::shared_ptr<NSMenuItem>& shiftTyped);
    void rebuildQtMenu();
    // As it shows: the QMenu and the submenus take the appearance it shows in.
    void takeAppearance();
    // After items came or went.
    void itemsChanged();

    std::string title_;
    std::vector<std::shared_ptr<NSMenuItem>> items_;
    bool autoenables_ = true;
    std::unique_ptr<QMenu> qtMenu_;
    bool isMainMenu_ = false;
    std::optional<NSFont> font_;
    // The appearance it shows in, when not the application's: a context menu's view's, or its supermenu's.
    std::shared_ptr<NSAppearance> shownAppearance_;
};

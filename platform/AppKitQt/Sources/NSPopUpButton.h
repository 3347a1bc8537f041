#pragma once
// A pop-up button: a button whose menu holds the items to choose from, around a QComboBox, or a QToolButton
// with a menu when it pulls down (the first item is then the button's title and not in the menu). Choosing an
// item selects it, then sends its action, or the button's when it has none.

#include "AppKitQt/NSButton.h"
#include "AppKitQt/NSMenu.h"

#include <memory>
#include <vector>

class QComboBox;
class QToolButton;

class NSPopUpButton : public NSButton {
public:
    explicit NSPopUpButton(const CGRect& frame = CGRect(), bool pullsDown = false);
    ~NSPopUpButton() override;

    bool pullsDown() const { return pullsDown_; }
    void setPullsDown(bool pullsDown);

    // The items; items changed through it show once the button is next used or opened.
    const std::shared_ptr<NSMenu>& menu() const { return items_; }
    void setMenu(std::shared_ptr<NSMenu> menu);

    // Adds an item with the title at the end, after removing any item of that title.
    void addItemWithTitle(const std::string& title);
    void addItemsWithTitles(const std::vector<std::string>& titles);
    void insertItemWithTitle(const std::string& title, long index);
    void removeItemWithTitle(const std::string& title);
    void removeItemAtIndex(long index);
    void removeAllItems();

    const std::vector<std::shared_ptr<NSMenuItem>>& itemArray() const { return items_->items(); }
    long numberOfItems() const { return items_->numberOfItems(); }
    std::vector<std::string> itemTitles() const;
    // The first item with the title, or null.
    std::shared_ptr<NSMenuItem> itemWithTitle(const std::string& title) const;
    std::shared_ptr<NSMenuItem> itemAtIndex(long index) const;
    std::shared_ptr<NSMenuItem> lastItem() const;
    long indexOfItem(const NSMenuItem& item) const { return items_->indexOfItem(item); }
    long indexOfItemWithTitle(const std::string& title) const;

    // Null, -1 and "" when nothing is selected.
    std::shared_ptr<NSMenuItem> selectedItem() const;
    long indexOfSelectedItem() const;
    std::string titleOfSelectedItem() const;
    // Null selects nothing, as does an item that is not the button's.
    void selectItem(const std::shared_ptr<NSMenuItem>& item);
    void selectItemAtIndex(long index);
    bool selectItemWithTitle(const std::string& title);
    // Shows the items and the selection again.
    void synchronizeTitleAndSelectedItem();

    // The selected item's title; the first item's when it pulls down.
    std::string title() const override;
    void setTitle(std::string title) override;

    QComboBox* qtComboBox() const { return combo_; }
    QToolButton* qtToolButton() const { return pullDown_; }

    CGSize intrinsicContentSize() const override;
    void cellDidChange() override;
    std::shared_ptr<NSMenu> menuForEvent(const NSEvent&) override { return nullptr; }
    // Left out of the key-view loop: its Qt widget is not the push button's.
    bool acceptsFirstResponder() const override { return false; }
    void mouseDown(const NSEvent& event) override { NSControl::mouseDown(event); }
    void mouseDragged(const NSEvent& event) override { NSControl::mouseDragged(event); }
    void mouseUp(const NSEvent& event) override { NSControl::mouseUp(event); }

private:
    class Combo;

    void chose(long index);
    void takeAppearance();

    std::shared_ptr<NSMenu> items_ = std::make_shared<NSMenu>();
    std::shared_ptr<NSMenuItem> selected_;
    bool pullsDown_;
    QComboBox* combo_ = nullptr;
    QToolButton* pullDown_ = nullptr;
    bool noSelection_ = false;
    bool synchronizing_ = false;
};

/*
 * Keeps a menu of items and one selected item, and mirrors both into a Qt widget that is rebuilt
 * rather than patched. Changes to the items, the selection or the mode end in
 * synchronizeTitleAndSelectedItem, which settles the selection and refills whichever of combo_ and
 * pullDown_ exists. User choices come back from Qt as an index into the menu's items and pass
 * through chose, which selects before it sends an action. Both widgets also resynchronize just
 * before opening, since edits made directly on the shared menu are not observed.
 */
#include "AppKitQt/NSPopUpButton.h"

#include "AppKitQt/AppearancePalette.h"

#include "AppKitQt/NSApplication.h"
#include "AppKitGui/QtConversions.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QToolButton>

// Shows the menu's items as they are when it opens.
class NSPopUpButton::Combo : public QComboBox {
public:
    explicit Combo(NSPopUpButton& button) : button_(button) {}

    void showPopup() override
    {
        button_.synchronizeTitleAndSelectedItem();
        QComboBox::showPopup();
    }

private:
    NSPopUpButton& button_;
};

// pullsDown_ starts at the opposite value and both widget pointers are null, so setPullsDown gets
// past its early return and builds the first widget.
NSPopUpButton::NSPopUpButton(const CGRect& frame, bool pullsDown) : NSButton(frame), pullsDown_(!pullsDown)
{
    setPullsDown(pullsDown);
}

NSPopUpButton::~NSPopUpButton() = default;

void NSPopUpButton::setPullsDown(bool pullsDown)
{
    if (pullsDown == pullsDown_ && (combo_ || pullDown_)) return;
    pullsDown_ = pullsDown;
    // The widget of the mode being left, read before its pointer is cleared below; null on the
    // first call, where the delete does nothing.
    QWidget* old = pullsDown ? static_cast<QWidget*>(combo_) : pullDown_;
    if (pullsDown) {
        pullDown_ = new QToolButton;
        pullDown_->setPopupMode(QToolButton::InstantPopup);
        pullDown_->setToolButtonStyle(Qt::ToolButtonTextOnly);
        pullDown_->setMenu(new QMenu(pullDown_));
        QObject::connect(pullDown_->menu(), &QMenu::aboutToShow, pullDown_, [this] { synchronizeTitleAndSelectedItem(); });
        combo_ = nullptr;
        setControlWidget(pullDown_);
    } else {
        combo_ = new Combo(*this);
        // Qt emits activated only for a user's choice, so setting the current index from code
        // never reaches chose.
        QObject::connect(combo_, &QComboBox::activated, combo_, [this](int index) { chose(index); });
        pullDown_ = nullptr;
        setControlWidget(combo_);
    }
    // Deleted only after setControlWidget has been given the replacement.
    delete old;
    takeAppearance();
    synchronizeTitleAndSelectedItem();
}

void NSPopUpButton::cellDidChange()
{
    NSButton::cellDidChange();
    takeAppearance();
}

// The pop-up's face, text and list in its appearance, as a push button's.
void NSPopUpButton::takeAppearance()
{
    QWidget* widget = combo_ ? static_cast<QWidget*>(combo_) : pullDown_;
    if (!widget) return;
    QPalette palette = paletteForAppearance(effectiveAppearance(), widget);
    if (palette != widget->palette()) widget->setPalette(palette);
}

void NSPopUpButton::setMenu(std::shared_ptr<NSMenu> menu)
{
    // items_ is never null, because the item accessors dereference it unchecked.
    items_ = menu ? std::move(menu) : std::make_shared<NSMenu>();
    selected_ = nullptr;
    noSelection_ = false;
    synchronizeTitleAndSelectedItem();
}

void NSPopUpButton::addItemWithTitle(const std::string& title) { insertItemWithTitle(title, numberOfItems()); }

void NSPopUpButton::addItemsWithTitles(const std::vector<std::string>& titles)
{
    for (const auto& title : titles) addItemWithTitle(title);
}

void NSPopUpButton::insertItemWithTitle(const std::string& title, long index)
{
    // Titles are unique: the earlier item goes first.
    if (long old = indexOfItemWithTitle(title); old >= 0) {
        items_->removeItemAtIndex(old);
        // Removing an earlier item shifts the target down: with A, B, C, D, inserting A at 2
        // removes index 0 and inserts at 1, giving B, A, C, D.
        if (old < index) --index;
    }
    auto item = std::make_shared<NSMenuItem>(title);
    items_->insertItem(item, std::clamp<long>(index, 0, numberOfItems()));
    synchronizeTitleAndSelectedItem();
}

// An unknown title yields -1, which removeItemAtIndex ignores.
void NSPopUpButton::removeItemWithTitle(const std::string& title) { removeItemAtIndex(indexOfItemWithTitle(title)); }

void NSPopUpButton::removeItemAtIndex(long index)
{
    if (index < 0 || index >= numberOfItems()) return;
    items_->removeItemAtIndex(index);
    synchronizeTitleAndSelectedItem();
}

void NSPopUpButton::removeAllItems()
{
    items_->removeAllItems();
    selected_ = nullptr;
    // With the flag cleared, a pop-up selects the first item added afterwards.
    noSelection_ = false;
    synchronizeTitleAndSelectedItem();
}

std::vector<std::string> NSPopUpButton::itemTitles() const
{
    std::vector<std::string> titles;
    for (const auto& item : itemArray()) titles.push_back(item->title());
    return titles;
}

std::shared_ptr<NSMenuItem> NSPopUpButton::itemWithTitle(const std::string& title) const
{
    long index = indexOfItemWithTitle(title);
    return index < 0 ? nullptr : itemArray()[std::size_t(index)];
}

std::shared_ptr<NSMenuItem> NSPopUpButton::itemAtIndex(long index) const
{
    return index >= 0 && index < numberOfItems() ? itemArray()[std::size_t(index)] : nullptr;
}

std::shared_ptr<NSMenuItem> NSPopUpButton::lastItem() const { return itemArray().empty() ? nullptr : itemArray().back(); }

long NSPopUpButton::indexOfItemWithTitle(const std::string& title) const
{
    const auto& items = itemArray();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i]->title() == title) return long(i);
    return -1;
}

std::shared_ptr<NSMenuItem> NSPopUpButton::selectedItem() const
{
    // Checked against the menu at each read, so an item that now belongs to another menu or to
    // none counts as unselected even while selected_ still holds it.
    return selected_ && selected_->menu() == items_.get() ? selected_ : nullptr;
}

long NSPopUpButton::indexOfSelectedItem() const
{
    auto item = selectedItem();
    return item ? indexOfItem(*item) : -1;
}

std::string NSPopUpButton::titleOfSelectedItem() const
{
    auto item = selectedItem();
    return item ? item->title() : "";
}

void NSPopUpButton::selectItem(const std::shared_ptr<NSMenuItem>& item)
{
    selected_ = item && item->menu() == items_.get() ? item : nullptr;
    // Remembers that nothing was chosen on purpose, which stops the next synchronization from
    // falling back to the first item.
    noSelection_ = !selected_;
    synchronizeTitleAndSelectedItem();
}

void NSPopUpButton::selectItemAtIndex(long index) { selectItem(itemAtIndex(index)); }

bool NSPopUpButton::selectItemWithTitle(const std::string& title)
{
    auto item = itemWithTitle(title);
    // An unknown title clears the current selection as well as returning false.
    selectItem(item);
    return item != nullptr;
}

std::string NSPopUpButton::title() const
{
    if (pullsDown_) return itemArray().empty() ? "" : itemArray().front()->title();
    return titleOfSelectedItem();
}

void NSPopUpButton::setTitle(std::string title)
{
    // A pop-up selects the item of the title, adding it when there is none; a pull-down renames its first item.
    if (pullsDown_) {
        if (itemArray().empty()) items_->addItem(std::make_shared<NSMenuItem>(title));
        else itemArray().front()->setTitle(std::move(title));
        synchronizeTitleAndSelectedItem();
        return;
    }
    // The failed attempt leaves noSelection_ set, so adding the item does not briefly select the
    // first one.
    if (!selectItemWithTitle(title)) {
        addItemWithTitle(title);
        selectItemWithTitle(title);
    }
}

void NSPopUpButton::synchronizeTitleAndSelectedItem()
{
    // A call arriving during a rebuild returns at once, leaving the outer one to finish.
    if (synchronizing_) return;
    synchronizing_ = true;
    // A pop-up shows one of its items while it has any, unless told to select none; a removed selection
    // passes to the first item.
    if (!pullsDown_ && !selectedItem() && !noSelection_ && !itemArray().empty()) selected_ = itemArray().front();
    // The typeface comes from the menu's font, the size from the cell's.
    QFont font = toQFont(items_->font().fontWithSize(cell()->font().pointSize()));
    if (combo_) {
        combo_->blockSignals(true);
        combo_->clear();
        for (const auto& item : itemArray()) {
            // A separator takes a combo row too, so row numbers stay equal to item indexes, as
            // chose and setCurrentIndex need.
            if (item->isSeparatorItem()) combo_->insertSeparator(combo_->count());
            else combo_->addItem(toQString(item->title()));
        }
        // Set after filling, because Qt makes the first row added to an empty combo box current;
        // -1 then shows no selection.
        combo_->setCurrentIndex(int(indexOfSelectedItem()));
        combo_->setFont(font);
        combo_->blockSignals(false);
    }
    if (pullDown_) {
        QMenu* menu = pullDown_->menu();
        menu->clear();
        const auto& items = itemArray();
        // Item 0 is the button's title; i stays the index in the whole item list, so the first
        // menu entry reports 1 to chose.
        for (std::size_t i = 1; i < items.size(); ++i) {
            if (items[i]->isSeparatorItem()) {
                menu->addSeparator();
                continue;
            }
            // Qt takes a single ampersand as a shortcut marker, so "Cut & Paste" is passed as "Cut
            // && Paste" to show one.
            QAction* action = menu->addAction(toQString(items[i]->title()).replace('&', "&&"));
            action->setEnabled(items[i]->isEnabled());
            QObject::connect(action, &QAction::triggered, pullDown_, [this, i] { chose(long(i)); });
        }
        pullDown_->setText(toQString(title()).replace('&', "&&"));
        pullDown_->setFont(font);
    }
    synchronizing_ = false;
    invalidateIntrinsicContentSize();
}

void NSPopUpButton::chose(long index)
{
    // This local reference keeps the item alive through the action, even if the receiver removes
    // it from the menu.
    auto item = itemAtIndex(index);
    if (!item) return;
    selected_ = item;
    noSelection_ = false;
    // Done before sending, so the action's receiver already reads the new selection and title.
    synchronizeTitleAndSelectedItem();
    if (item->action()) NSApplication::shared().sendAction(*item->action(), item->target(), item.get());
    else sendAction(action(), target());
}

// Names NSControl explicitly to pass over NSButton in the size calculation.
CGSize NSPopUpButton::intrinsicContentSize() const { return NSControl::intrinsicContentSize(); }

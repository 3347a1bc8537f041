/*
 * Keeps an ordered list of items as the model and mirrors their actions into the QToolBar. The
 * list is filled once, by loadItems, on the first install, insertion or removal; that has to come
 * before any save, or an unfilled list would replace the saved one. Insertions, removals and
 * changes of display mode, visibility or selection then end in itemsChanged, which brings the
 * actions and their check marks into line with the list and tells the window. The context menu
 * goes through the same insertion and removal as other callers.
 */
#include "AppKitQt/NSToolbar.h"

#include "AppKitQt/NSWindow.h"
#include "AppKitGui/QtConversions.h"
#include "Foundation/NSNotificationCenter.h"
#include "Foundation/NSUserDefaults.h"

#include <QMenu>
#include <QToolBar>

#include <algorithm>

namespace {

// Part of the saved format: under another key, loadConfiguration would not find an existing list
// and the toolbar would fall back to the default identifiers.
const char* const identifiersKey = "TB Item Identifiers";
const char* const displayModeKey = "TB Display Mode";

Qt::ToolButtonStyle buttonStyle(NSToolbar::DisplayMode mode)
{
    switch (mode) {
    case NSToolbar::DisplayMode::iconOnly: return Qt::ToolButtonIconOnly;
    case NSToolbar::DisplayMode::labelOnly: return Qt::ToolButtonTextOnly;
    // Both default_ and iconAndLabel end here. They look the same but stay distinct values, saved
    // as 0 and 1.
    default: return Qt::ToolButtonTextUnderIcon;
    }
}

bool contains(const std::vector<NSToolbarItemIdentifier>& identifiers, const NSToolbarItemIdentifier& identifier)
{
    return std::find(identifiers.begin(), identifiers.end(), identifier) != identifiers.end();
}

}  // namespace

// Null means there is no such item, and callers skip the identifier. A delegate that overrides
// just the identifier lists therefore leaves the toolbar empty.
std::shared_ptr<NSToolbarItem> NSToolbarDelegate::toolbarItemForItemIdentifier(NSToolbar&,
                                                                               const NSToolbarItemIdentifier&, bool)
{
    return nullptr;
}
std::vector<NSToolbarItemIdentifier> NSToolbarDelegate::toolbarDefaultItemIdentifiers(NSToolbar&) { return {}; }
std::vector<NSToolbarItemIdentifier> NSToolbarDelegate::toolbarAllowedItemIdentifiers(NSToolbar&) { return {}; }
std::vector<NSToolbarItemIdentifier> NSToolbarDelegate::toolbarSelectableItemIdentifiers(NSToolbar&) { return {}; }
void NSToolbarDelegate::toolbarWillAddItem(const NSNotification&) {}
void NSToolbarDelegate::toolbarDidRemoveItem(const NSNotification&) {}

NSToolbar::NSToolbar(NSToolbarIdentifier identifier)
    : identifier_(std::move(identifier)), qtToolBar_(std::make_unique<QToolBar>())
{
    qtToolBar_->setObjectName("toolbar");
    qtToolBar_->setMovable(false);
    qtToolBar_->setFloatable(false);
    qtToolBar_->setToolButtonStyle(buttonStyle(displayMode_));
    qtToolBar_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The lambda holds a bare this, which is sound because the sender belongs to the toolbar and
    // its connections end with it. The position arrives in the QToolBar's coordinates, while popup
    // wants global ones. Since popup returns at once, the menu has to live on in menu_.
    QObject::connect(qtToolBar_.get(), &QWidget::customContextMenuRequested, [this](const QPoint& position) {
        if (QMenu* menu = customizationMenu()) menu->popup(qtToolBar_->mapToGlobal(position));
    });
}

NSToolbar::~NSToolbar()
{
    // Items are shared and may outlive the toolbar, so their pointer back to it is cleared first.
    for (const auto& item : items_) item->setToolbar({}, nullptr);
    // The items' actions outlive the Qt toolbar only when they are taken out first.
    qtToolBar_->clear();
    menu_.reset();
    qtToolBar_.reset();
}

QToolBar* NSToolbar::qtToolBar() const { return qtToolBar_.get(); }

// Toolbars with the same identifier share one saved configuration: "Main" gives "NSToolbar
// Configuration Main".
std::string NSToolbar::configurationKey() const { return "NSToolbar Configuration " + identifier_; }

void NSToolbar::install(NSWindow* window)
{
    window_ = window;
    // Loading inserts items without refreshing, so the single itemsChanged after it shows them
    // together. On a later install loadItems returns at once and the existing items are kept.
    loadItems();
    itemsChanged();
}

void NSToolbar::loadItems()
{
    if (installed_) return;
    // Set before the delegate is called, so that a call coming back into the toolbar does not load
    // again. It also means the delegate has to be set by now: without one no items are made, and
    // no later call retries.
    installed_ = true;
    std::vector<NSToolbarItemIdentifier> identifiers;
    NSToolbarDelegate* delegate = this->delegate();
    if (!loadConfiguration(identifiers) && delegate) identifiers = delegate->toolbarDefaultItemIdentifiers(*this);
    for (const auto& identifier : identifiers) {
        // A saved identifier that the delegate no longer answers for is dropped.
        auto item = delegate ? delegate->toolbarItemForItemIdentifier(*this, identifier, true) : nullptr;
        // Not saved: installed_ is already true, so a save here would overwrite the stored list
        // with the part loaded so far.
        if (item) insertItem(std::move(item), long(items_.size()), false);
    }
}

// False leaves the identifiers untouched and sends the caller to the defaults. A saved but empty
// list returns true, so a toolbar the user emptied stays empty.
bool NSToolbar::loadConfiguration(std::vector<NSToolbarItemIdentifier>& identifiers)
{
    if (!autosavesConfiguration_) return false;
    auto saved = NSUserDefaults::standard()->dictionaryForKey(configurationKey());
    if (!saved) return false;
    const Any* list = saved->find(Any(std::string(identifiersKey)));
    const AnyArray* array = list ? list->arrayValue() : nullptr;
    if (!array) return false;
    identifiers.clear();
    for (const Any& entry : *array)
        if (const std::string* identifier = entry.stringValue()) identifiers.push_back(*identifier);
    if (const Any* mode = saved->find(Any(std::string(displayModeKey))))
        if (auto value = mode->as<int>(); value && *value >= 0 && *value <= 3) {
            // Assigned directly rather than through setDisplayMode, which would save while items_
            // is still empty and so wipe the stored identifiers. Values outside 0 to 3 keep the
            // current mode.
            displayMode_ = DisplayMode(*value);
            qtToolBar_->setToolButtonStyle(buttonStyle(displayMode_));
        }
    return true;
}

void NSToolbar::saveConfiguration() const
{
    // Nothing is written before the items are loaded, which would replace the saved ones with none.
    if (!autosavesConfiguration_ || !installed_) return;
    AnyArray identifiers;
    for (const auto& item : items_) identifiers.push_back(Any(item->itemIdentifier()));
    AnyDictionary configuration;
    configuration.updateValue(Any(std::move(identifiers)), Any(std::string(identifiersKey)));
    configuration.updateValue(Any(int(displayMode_)), Any(std::string(displayModeKey)));
    NSUserDefaults::standard()->setObject(Any(std::move(configuration)), configurationKey());
}

void NSToolbar::insertItemWithItemIdentifier(const NSToolbarItemIdentifier& identifier, long index)
{
    // Loaded first so that the index counts among the saved or default items.
    loadItems();
    NSToolbarDelegate* delegate = this->delegate();
    auto item = delegate ? delegate->toolbarItemForItemIdentifier(*this, identifier, true) : nullptr;
    if (!item) return;
    insertItem(std::move(item), index, true);
    itemsChanged();
}

void NSToolbar::insertItem(std::shared_ptr<NSToolbarItem> item, long index, bool save)
{
    // With three items, 9 becomes 3 (append) and -1 becomes 0. The notification carries the
    // clamped index.
    index = std::clamp<long>(index, 0, long(items_.size()));
    NSNotification notification(NSToolbarWillAddItemNotification, this,
                                NSNotification::UserInfo{{"item", Any(item)}, {"newIndex", Any(index)}});
    if (NSToolbarDelegate* delegate = this->delegate()) delegate->toolbarWillAddItem(notification);
    NSNotificationCenter::defaultCenter()->postNotification(notification);
    // Must precede the insertion, which moves the pointer out of item.
    item->setToolbar({}, this);
    items_.insert(items_.begin() + index, std::move(item));
    if (save) saveConfiguration();
}

void NSToolbar::removeItemAtIndex(long index)
{
    loadItems();
    if (index < 0 || index >= long(items_.size())) return;
    // This copy keeps the item alive after the erase, for the steps below and for the
    // notification, which goes out once the item is gone from the list.
    auto item = items_[std::size_t(index)];
    items_.erase(items_.begin() + index);
    item->setToolbar({}, nullptr);
    if (QAction* action = item->existingAction({})) qtToolBar_->removeAction(action);
    saveConfiguration();
    itemsChanged();
    NSNotification notification(NSToolbarDidRemoveItemNotification, this, NSNotification::UserInfo{{"item", Any(item)}});
    if (NSToolbarDelegate* delegate = this->delegate()) delegate->toolbarDidRemoveItem(notification);
    NSNotificationCenter::defaultCenter()->postNotification(notification);
}

void NSToolbar::setDisplayMode(DisplayMode mode)
{
    if (mode == displayMode_) return;
    displayMode_ = mode;
    qtToolBar_->setToolButtonStyle(buttonStyle(mode));
    saveConfiguration();
    itemsChanged();
}

void NSToolbar::setVisible(bool visible)
{
    if (visible == visible_) return;
    visible_ = visible;
    // Only the flag changes here; the window learns of it through itemsChanged.
    itemsChanged();
}

void NSToolbar::setSelectedItemIdentifier(std::optional<NSToolbarItemIdentifier> identifier)
{
    // An empty value clears the selection. An identifier the delegate doesn't list as selectable
    // is stored, but no action shows as checked.
    selected_ = std::move(identifier);
    itemsChanged();
}

void NSToolbar::itemWasChosen(const NSToolbarItem& item)
{
    NSToolbarDelegate* delegate = this->delegate();
    if (delegate && contains(delegate->toolbarSelectableItemIdentifiers(*this), item.itemIdentifier()))
        setSelectedItemIdentifier(item.itemIdentifier());
}

void NSToolbar::itemsChanged()
{
    NSToolbarDelegate* delegate = this->delegate();
    std::vector<NSToolbarItemIdentifier> selectable;
    if (delegate) selectable = delegate->toolbarSelectableItemIdentifiers(*this);
    QList<QAction*> shown;
    for (const auto& item : items_) {
        QAction* action = item->qtAction();
        bool selects = contains(selectable, item->itemIdentifier());
        action->setCheckable(selects);
        action->setChecked(selects && selected_ == item->itemIdentifier());
        shown.push_back(action);
    }
    // Compared by hand: QList's own comparison hands null data to memcmp when both lists are empty.
    const QList<QAction*> current = qtToolBar_->actions();
    // A change of selection or mode leaves the actions as they are and avoids a rebuild. The sizes
    // are compared first because this form of std::equal reads as many elements from the second
    // list as the first has.
    if (current.size() != shown.size() || !std::equal(current.begin(), current.end(), shown.begin())) {
        qtToolBar_->clear();
        qtToolBar_->addActions(shown);
    }
    // Sent even when the actions are the same, since visibility or display mode may have changed.
    if (window_) window_->toolbarChanged({});
}

QMenu* NSToolbar::customizationMenu()
{
    if (!allowsUserCustomization_) return nullptr;
    // Destroys the previous menu, so a returned pointer is good until the next call or the
    // toolbar's end.
    menu_ = std::make_unique<QMenu>();
    NSToolbarDelegate* delegate = this->delegate();
    if (!delegate) return menu_.get();
    for (const auto& identifier : delegate->toolbarAllowedItemIdentifiers(*this)) {
        // Asked only for its labels: the item is not inserted.
        auto item = delegate->toolbarItemForItemIdentifier(*this, identifier, false);
        if (!item) continue;
        QAction* entry = menu_->addAction(toQString(item->paletteLabel()));
        entry->setCheckable(true);
        entry->setChecked(std::any_of(items_.begin(), items_.end(),
                                      [&](const auto& shown) { return shown->itemIdentifier() == identifier; }));
        // The identifier is captured by copy because the list it comes from is gone when the user
        // chooses. The argument is the state after the click: true appends a newly requested item,
        // false looks up the first match at that moment, as indexes may have shifted since the
        // menu was built.
        QObject::connect(entry, &QAction::triggered, [this, identifier](bool checked) {
            if (checked) return insertItemWithItemIdentifier(identifier, long(items_.size()));
            auto shown = std::find_if(items_.begin(), items_.end(),
                                      [&](const auto& item) { return item->itemIdentifier() == identifier; });
            if (shown != items_.end()) removeItemAtIndex(long(shown - items_.begin()));
        });
    }
    return menu_.get();
}

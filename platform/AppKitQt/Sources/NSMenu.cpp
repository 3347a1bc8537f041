/*
 * Keeps an ordered list of items and mirrors it into a QMenu that is made only when first asked
 * for. Insertions and removals end in itemsChanged(), which refills the QMenu and, for the main
 * menu, refreshes the menu bars. Whether an item is enabled is worked out on demand: both opening
 * the QMenu and searching for a key equivalent run update() first. The appearance a menu opens in
 * is handed down to its submenus one level at a time, as each is about to show.
 */
#include "AppKitQt/NSMenu.h"

#include "AppKitQt/AppearancePalette.h"
#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSView.h"
#include "AppKitGui/QtConversions.h"

#include <QAction>
#include <QFont>
#include <QApplication>
#include <QMenu>
#include <QPointer>

#include <algorithm>

namespace {

bool menuBarShown = true;

// Whether anything would receive the item's action, and that receiver lets it.
bool validates(NSMenuItem& item)
{
    // The order matters: a separator is never enabled, while an item with a submenu is enabled
    // even without an action, so that the submenu can be reached.
    if (item.isSeparatorItem()) return false;
    if (item.hasSubmenu()) return true;
    if (!item.action()) return false;
    ActionTarget* receiver = NSApplication::shared().targetForAction(*item.action(), item.target(), &item);
    return receiver && receiver->validateMenuItem(item);
}

} // namespace

NSMenu::NSMenu(std::string title) : title_(std::move(title)) {}

NSMenu::~NSMenu()
{
    // Items are shared and may outlive the menu, so their pointer back to it is cleared.
    for (const auto& item : items_) item->setMenu({}, nullptr);
    // A menu released while the application shuts down (by a pending release below) must not delete its
    // widget: Qt holds the lock that a widget's destructor takes. The process is ending anyway.
    if (qtMenu_ && (!QCoreApplication::instance() || QCoreApplication::closingDown())) (void)qtMenu_.release();
}

void NSMenu::setTitle(std::string title)
{
    title_ = std::move(title);
    // Qt takes a single '&' as a mnemonic mark, so "Cut & Paste" is passed as "Cut && Paste" to
    // show one.
    if (qtMenu_) qtMenu_->setTitle(QString::fromStdString(title_).replace('&', "&&"));
}

void NSMenu::addItem(std::shared_ptr<NSMenuItem> item) { insertItem(std::move(item), numberOfItems()); }

void NSMenu::insertItem(std::shared_ptr<NSMenuItem> item, long index)
{
    if (!item) return;
    // Leaving the old menu comes before the clamp, as that menu may be this one: moving the first
    // of three items to index 3 leaves two, and the index becomes 2, the new end.
    if (item->menu()) item->menu()->removeItem(item);
    index = std::clamp<long>(index, 0, numberOfItems());
    item->setMenu({}, this);
    items_.insert(items_.begin() + index, std::move(item));
    itemsChanged();
}

void NSMenu::removeItem(const std::shared_ptr<NSMenuItem>& item)
{
    if (!item) return;
    long index = indexOfItem(*item);
    if (index >= 0) removeItemAtIndex(index);
}

void NSMenu::removeItemAtIndex(long index)
{
    if (index < 0 || index >= numberOfItems()) return;
    // Kept until the menu is consistent again; the item may be running its own action.
    auto item = items_[std::size_t(index)];
    items_.erase(items_.begin() + index);
    item->setMenu({}, nullptr);
    itemsChanged();
}

void NSMenu::removeAllItems()
{
    // The list is emptied before the items let go of the menu, and the QMenu is refilled once for
    // all of them.
    auto items = std::move(items_);
    items_.clear();
    for (const auto& item : items) item->setMenu({}, nullptr);
    itemsChanged();
}

long NSMenu::indexOfItem(const NSMenuItem& item) const
{
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == &item) return long(i);
    return -1;
}

void NSMenu::update()
{
    if (QCoreApplication::instance()) NSApplication::shared().menuWillUpdate({}, *this);
    if (!autoenables_) return;
    // Validating runs the receivers' code, which may change the list; the copy keeps the loop and
    // its items valid.
    for (const auto& item : std::vector<std::shared_ptr<NSMenuItem>>(items_)) item->setEnabled(validates(*item));
}

void NSMenu::performActionForItemAtIndex(long index)
{
    if (index < 0 || index >= numberOfItems()) return;
    items_[std::size_t(index)]->perform({});
}

bool NSMenu::performKeyEquivalent(const NSEvent& event)
{
    std::shared_ptr<NSMenuItem> shiftTyped;
    std::shared_ptr<NSMenuItem> item = itemForKeyEquivalent(event, shiftTyped);
    if (!item) item = std::move(shiftTyped);
    if (!item) return false;
    item->perform({});
    return true;
}

std::shared_ptr<NSMenuItem> NSMenu::itemForKeyEquivalent(const NSEvent& event, std::shared_ptr<NSMenuItem>& shiftTyped)
{
    // Comes before the list is copied, since an update may replace the items.
    update();
    for (const auto& item : std::vector<std::shared_ptr<NSMenuItem>>(items_)) {
        if (item->submenu()) {
            if (auto found = item->submenu()->itemForKeyEquivalent(event, shiftTyped)) return found;
            continue;
        }
        if (!item->isEnabled()) continue;
        switch (item->keyEquivalentMatch(event)) {
        case NSMenuItem::KeyEquivalentMatch::exact: return item;
        case NSMenuItem::KeyEquivalentMatch::shiftTyped:
            // Only the first is kept, and the search goes on, because an exact match further down
            // or in a later submenu still wins.
            if (!shiftTyped) shiftTyped = item;
            break;
        case NSMenuItem::KeyEquivalentMatch::none: break;
        }
    }
    return nullptr;
}

void NSMenu::popUpContextMenu(const std::shared_ptr<NSMenu>& menu, const NSEvent& event, NSView* view)
{
    if (!menu || !view) return;
    QWidget* top = view->QWidget::window();
    CGPoint location = event.locationInWindow();
    // The event's y counts up from the window's bottom and Qt's down from its top: in a window 600
    // high, y 450 becomes 150.
    QPoint global = top->mapToGlobal(QPointF(location.x, top->height() - location.y)).toPoint();
    QMenu* shown = menu->qtMenu();
    // The menu stays alive while it shows, and the view hears it close, unless it went away.
    QPointer<NSView> listener(view);
    auto keep = menu;
    // In the view's appearance, until it closes.
    menu->shownAppearance_ = view->effectiveAppearance();
    QObject::connect(
        shown, &QMenu::aboutToHide, shown,
        [listener, keep, event]() mutable {
            keep->shownAppearance_ = nullptr;
            if (listener) listener->didCloseMenu(*keep, &event);
            // Released once the menu has finished hiding: it must not go while it emits.
            QMetaObject::invokeMethod(qApp, [released = std::move(keep)] {}, Qt::QueuedConnection);
        },
        Qt::SingleShotConnection);
    // Returns at once while the menu stays open, which is why the closing work hangs on
    // aboutToHide.
    shown->popup(global);
}

bool NSMenu::menuBarVisible() { return menuBarShown; }

void NSMenu::setMenuBarVisible(bool visible)
{
    if (visible == menuBarShown) return;
    menuBarShown = visible;
    if (QCoreApplication::instance()) NSApplication::shared().refreshMenuBars({});
}

void NSMenu::itemsChanged()
{
    rebuildQtMenu();
    if (isMainMenu_) NSApplication::shared().refreshMenuBars({});
}

QMenu* NSMenu::qtMenu()
{
    if (!qtMenu_) {
        qtMenu_ = std::make_unique<QMenu>();
        qtMenu_->setTitle(QString::fromStdString(title_).replace('&', "&&"));
        if (font_) qtMenu_->setFont(toQFont(*font_));
        setPopUpAppearanceOwned(*qtMenu_);
        // The QMenu is refilled after the update, which may change the items, and the appearance
        // comes last so that it reaches the submenus of the final list.
        QObject::connect(qtMenu_.get(), &QMenu::aboutToShow, qtMenu_.get(), [this] {
            update();
            rebuildQtMenu();
            takeAppearance();
        });
        rebuildQtMenu();
    }
    return qtMenu_.get();
}

void NSMenu::takeAppearance()
{
    // The application's, unless the menu opens from a view; its submenus open in the same.
    auto appearance = shownAppearance_ ? shownAppearance_ : NSApplication::shared().effectiveAppearance();
    for (const auto& item : items_)
        if (const auto& submenu = item->submenu()) submenu->shownAppearance_ = appearance;
    takePopUpAppearance(*qtMenu_, appearance);
}

void NSMenu::rebuildQtMenu()
{
    if (!qtMenu_) return;
    // Removing an action only detaches it, whereas QMenu::clear() would delete those the QMenu
    // owns and no other widget shows.
    for (QAction* action : qtMenu_->actions()) qtMenu_->removeAction(action);
    for (const auto& item : items_) qtMenu_->addAction(item->qtAction());
}

void NSMenu::setFont(std::optional<NSFont> font)
{
    font_ = std::move(font);
    // A default QFont drops the font set earlier, so the QMenu goes back to the one Qt gives
    // menus.
    if (qtMenu_) qtMenu_->setFont(font_ ? toQFont(*font_) : QFont());
}

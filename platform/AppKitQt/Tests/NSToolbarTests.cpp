/*
 * Drives a toolbar installed in a window and compares its item list with the QToolBar that shows
 * it and with what the delegate and the notification centre are told. The fixture supplies a
 * delegate that logs its calls, a window and new standard user defaults, because the toolbars it
 * makes save themselves there. The usual path is to set up a toolbar, install it with setToolbar,
 * which asks the delegate for the default items, then change it and compare. The log is cleared
 * where only later messages matter.
 */
#include "Artifacts.h"

#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSGraphicsContext.h"
#include "AppKitQt/NSMenu.h"
#include "AppKitQt/NSToolbar.h"
#include "AppKitQt/NSWindow.h"
#include "Foundation/NSNotificationCenter.h"
#include "Foundation/NSUserDefaults.h"
#include "TestSupportGui/Grabs.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The drawing handler captures the colour by value, so it can run after this function has
// returned. It draws into whatever graphics context is current at that time.
std::shared_ptr<NSImage> square(CGColor colour)
{
    return NSImage::imageWithSize({16, 16}, false, [colour](CGRect rect) {
        CGContext& context = NSGraphicsContext::currentContext()->cgContext();
        context.setFillColor(colour);
        context.fillRect(rect);
        return true;
    });
}

// Makes items for "a", "b" and "c" (palette labels "Alpha", "Beta", "Gamma"), and logs what it is asked and told.
class LoggingDelegate : public NSToolbarDelegate {
public:
    std::shared_ptr<NSToolbarItem> toolbarItemForItemIdentifier(NSToolbar&, const NSToolbarItemIdentifier& identifier,
                                                                bool willBeInserted) override
    {
        // Logged before the lookup, so a request for an unknown identifier such as "x" shows up in
        // the log even though it yields no item and no "will add" entry.
        log.push_back("item " + identifier + (willBeInserted ? " inserted" : " listed"));
        static const std::map<std::string, std::string> names = {{"a", "Alpha"}, {"b", "Beta"}, {"c", "Gamma"}};
        auto name = names.find(identifier);
        if (name == names.end()) return nullptr;
        auto item = std::make_shared<NSToolbarItem>(identifier);
        item->setLabel(identifier);
        item->setPaletteLabel(name->second);
        item->setImage(square(CGColor::sRGB(0.2, 0.4, 0.8, 1)));
        return item;
    }
    std::vector<NSToolbarItemIdentifier> toolbarDefaultItemIdentifiers(NSToolbar&) override { return defaults; }
    // "x" is allowed here but has no entry in names, which lets the tests check how the toolbar
    // copes with a null item.
    std::vector<NSToolbarItemIdentifier> toolbarAllowedItemIdentifiers(NSToolbar&) override { return {"a", "b", "c", "x"}; }
    std::vector<NSToolbarItemIdentifier> toolbarSelectableItemIdentifiers(NSToolbar&) override { return {"b"}; }
    void toolbarWillAddItem(const NSNotification& notification) override
    {
        // Both values are dereferenced without a check, so the notification has to carry a shared
        // pointer under "item" and a long under "newIndex", with exactly these types.
        auto item = notification.userInfo()->at("item").as<std::shared_ptr<NSToolbarItem>>();
        auto index = notification.userInfo()->at("newIndex").as<long>();
        log.push_back("will add " + (*item)->itemIdentifier() + " at " + std::to_string(*index));
    }
    void toolbarDidRemoveItem(const NSNotification& notification) override
    {
        auto item = notification.userInfo()->at("item").as<std::shared_ptr<NSToolbarItem>>();
        log.push_back("did remove " + (*item)->itemIdentifier());
    }

    std::vector<NSToolbarItemIdentifier> defaults = {"a", "b"};
    std::vector<std::string> log;
};

std::vector<std::string> identifiers(const NSToolbar& toolbar)
{
    std::vector<std::string> result;
    for (const auto& item : toolbar.items()) result.push_back(item->itemIdentifier());
    return result;
}

class NSToolbarTest : public ::testing::Test {
protected:
    // Toolbars from makeToolbar autosave under "main" unless told otherwise. Without new defaults,
    // a configuration left by one test would replace the default items "a" and "b" in the next.
    void SetUp() override { NSUserDefaults::setStandard(std::make_shared<NSUserDefaults>(std::nullopt)); }

    std::shared_ptr<NSToolbar> makeToolbar(const std::string& identifier = "main")
    {
        auto toolbar = std::make_shared<NSToolbar>(identifier);
        // The toolbar gets only the address of the delegate, which the fixture owns.
        toolbar->setDelegate(&delegate);
        toolbar->setAllowsUserCustomization(true);
        toolbar->setAutosavesConfiguration(true);
        toolbar->setDisplayMode(NSToolbar::DisplayMode::iconOnly);
        return toolbar;
    }

    // Declared before the window, so it is destroyed after it. A toolbar still installed when a
    // test ends can then keep its pointer to the delegate until the window is gone.
    LoggingDelegate delegate;
    NSWindow window{CGRect(100, 100, 320, 200), NSWindow::StyleMask::titled | NSWindow::StyleMask::resizable};
};

}  // namespace

TEST_F(NSToolbarTest, InstallsTheDefaultItemsAndTellsDelegateAndCentreOfEveryChange)
{
    std::vector<std::string> posted;
    auto centre = NSNotificationCenter::defaultCenter();
    // Observers are registered before the toolbar is installed, so the two default items are
    // counted as well as the later changes.
    auto token = centre->addObserverForName(NSToolbarWillAddItemNotification, nullptr, nullptr,
                                            [&](const NSNotification& n) { posted.push_back(n.name()); });
    auto removed = centre->addObserverForName(NSToolbarDidRemoveItemNotification, nullptr, nullptr,
                                              [&](const NSNotification& n) { posted.push_back(n.name()); });
    auto toolbar = makeToolbar();
    window.setToolbar(toolbar);
    EXPECT_EQ(identifiers(*toolbar), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(toolbar->window(), &window);
    for (const auto& item : toolbar->items()) EXPECT_EQ(item->toolbar(), toolbar.get());

    // The list runs from a, b to a, c, b here. "x" changes nothing, and index 99 is cut down to
    // the end, giving a, c, b, a. Removing index 0 leaves c, b, a, and index 7 is out of range, so
    // it is ignored without a message.
    toolbar->insertItemWithItemIdentifier("c", 1);
    toolbar->insertItemWithItemIdentifier("x", 0);  // no item for it
    toolbar->insertItemWithItemIdentifier("a", 99);  // lands last
    // Holding the item keeps it alive after its removal, so its cleared toolbar pointer can be
    // read below.
    auto first = toolbar->items()[0];
    toolbar->removeItemAtIndex(0);
    toolbar->removeItemAtIndex(7);
    EXPECT_EQ(first->toolbar(), nullptr);
    EXPECT_EQ(identifiers(*toolbar), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(delegate.log, (std::vector<std::string>{"item a inserted", "will add a at 0", "item b inserted",
                                                       "will add b at 1", "item c inserted", "will add c at 1",
                                                       "item x inserted", "item a inserted", "will add a at 3",
                                                       "did remove a"}));
    // Four additions (a, b, c and the second a) and one removal. The failed "x" and the removal at
    // 7 post nothing.
    EXPECT_EQ(posted.size(), 5u);
    EXPECT_EQ(posted.back(), NSToolbarDidRemoveItemNotification);
    // The observers write to a local vector by reference, so they have to leave the shared centre
    // before the test returns.
    centre->removeObserver(token);
    centre->removeObserver(removed);

    // The Qt toolbar shows the items' actions in order, icons only.
    QToolBar* bar = toolbar->qtToolBar();
    // Stops the test on a wrong count, since the loop and the icon check index into the actions.
    ASSERT_EQ(bar->actions().size(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(bar->actions()[i], toolbar->items()[std::size_t(i)]->qtAction());
    EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_FALSE(bar->actions()[0]->icon().isNull());
}

TEST_F(NSToolbarTest, ClickingAnItemSendsItsActionAndSelectsASelectableOne)
{
    auto toolbar = makeToolbar();
    window.setToolbar(toolbar);
    window.makeKeyAndOrderFront();
    // Mouse events are sent to real widgets, so the test waits until the window is on screen and
    // laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.qtWidget()));
    ActionTarget target;
    std::vector<NSObject*> senders;
    target.implementAction("go:", [&](NSObject* sender) { senders.push_back(sender); });
    for (const auto& item : toolbar->items()) {
        item->setTarget(&target);
        item->setAction("go:");
    }
    QToolBar* bar = toolbar->qtToolBar();
    // For an action without a widget of its own, QToolBar makes a QToolButton. The cast gives null
    // if the toolbar placed something else there.
    auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(toolbar->items()[1]->qtAction()));
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(senders, std::vector<NSObject*>{toolbar->items()[1].get()});
    EXPECT_EQ(toolbar->selectedItemIdentifier(), "b");
    // The selection is also visible in Qt, as the checked state of the item's action.
    EXPECT_TRUE(toolbar->items()[1]->qtAction()->isChecked());

    // "a" is not selectable.
    QTest::mouseClick(bar->widgetForAction(toolbar->items()[0]->qtAction()), Qt::LeftButton);
    // The click still sends the action, making two senders in all, but leaves the selection on
    // "b".
    EXPECT_EQ(senders.size(), 2u);
    EXPECT_EQ(toolbar->selectedItemIdentifier(), "b");
    window.close();
}

TEST_F(NSToolbarTest, TheContextMenuListsAllowedItemsAndAddsOrRemovesThem)
{
    auto toolbar = makeToolbar();
    window.setToolbar(toolbar);
    // Drops the messages from installing the default items, so the log below holds only what
    // building the menu asks for.
    delegate.log.clear();
    QMenu* menu = toolbar->customizationMenu();
    ASSERT_NE(menu, nullptr);
    // "x" has no item, so no entry.
    ASSERT_EQ(menu->actions().size(), 3);
    // The menu asks for items with willBeInserted false, hence "listed". It needs them only for
    // their palette labels, and nothing is added to the toolbar.
    EXPECT_EQ(delegate.log, (std::vector<std::string>{"item a listed", "item b listed", "item c listed", "item x listed"}));
    std::vector<std::pair<QString, bool>> entries;
    for (QAction* entry : menu->actions()) entries.emplace_back(entry->text(), entry->isChecked());
    EXPECT_EQ(entries, (std::vector<std::pair<QString, bool>>{{"Alpha", true}, {"Beta", true}, {"Gamma", false}}));

    delegate.log.clear();
    // The menu's entries stay in place while they are used, so index 2 is still Gamma after Alpha
    // has been unchecked.
    menu->actions()[0]->trigger();  // unchecks Alpha
    menu->actions()[2]->trigger();  // checks Gamma
    EXPECT_EQ(identifiers(*toolbar), (std::vector<std::string>{"b", "c"}));
    // A newly checked item goes to the end. With "a" gone only "b" is left, so "c" lands at index
    // 1. It is requested anew, this time as inserted.
    EXPECT_EQ(delegate.log, (std::vector<std::string>{"did remove a", "item c inserted", "will add c at 1"}));

    toolbar->setAllowsUserCustomization(false);
    EXPECT_EQ(toolbar->customizationMenu(), nullptr);
}

TEST_F(NSToolbarTest, AutosavedConfigurationIsWrittenWholeAndReadOnInstall)
{
    auto toolbar = makeToolbar();
    window.setToolbar(toolbar);
    // Either change alone has to save the whole configuration. The dictionary read below must hold
    // both the order c, a, b and the display mode.
    toolbar->insertItemWithItemIdentifier("c", 0);
    toolbar->setDisplayMode(NSToolbar::DisplayMode::labelOnly);
    // The key is a fixed prefix followed by the toolbar's identifier, which is how toolbars with
    // the same identifier share one configuration.
    auto saved = NSUserDefaults::standard()->dictionaryForKey("NSToolbar Configuration main");
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved->find(Any(std::string("TB Item Identifiers"))),
              Any(AnyArray{Any(std::string("c")), Any(std::string("a")), Any(std::string("b"))}));
    EXPECT_EQ(*saved->find(Any(std::string("TB Display Mode"))), Any(3));

    // Another window's toolbar of the same identifier shows them; an identifier no item answers is dropped.
    AnyDictionary edited = *saved;
    // updateValue takes the new value first and the key second.
    edited.updateValue(Any(AnyArray{Any(std::string("b")), Any(std::string("gone")), Any(std::string("c"))}),
                       Any(std::string("TB Item Identifiers")));
    NSUserDefaults::standard()->setObject(Any(edited), "NSToolbar Configuration main");
    NSWindow second(CGRect(0, 0, 200, 100), NSWindow::StyleMask::titled);
    auto again = std::make_shared<NSToolbar>("main");
    again->setDelegate(&delegate);
    again->setAutosavesConfiguration(true);
    second.setToolbar(again);
    EXPECT_EQ(identifiers(*again), (std::vector<std::string>{"b", "c"}));
    // This toolbar never had its display mode set, so labelOnly can only have come from the saved
    // dictionary.
    EXPECT_EQ(again->displayMode(), NSToolbar::DisplayMode::labelOnly);

    // Without autosave, or under another identifier, the defaults stand.
    for (auto [identifier, autosaves] : {std::pair{"main", false}, std::pair{"other", true}}) {
        NSWindow third(CGRect(0, 0, 200, 100), NSWindow::StyleMask::titled);
        auto fresh = std::make_shared<NSToolbar>(identifier);
        fresh->setDelegate(&delegate);
        fresh->setAutosavesConfiguration(autosaves);
        third.setToolbar(fresh);
        EXPECT_EQ(identifiers(*fresh), (std::vector<std::string>{"a", "b"})) << identifier;
    }
}

TEST_F(NSToolbarTest, TheToolbarTakesItsHeightFromTheContentAndShowToolbarGivesItBack)
{
    auto main = std::make_shared<NSMenu>();
    auto viewItem = std::make_shared<NSMenuItem>();
    auto viewMenu = std::make_shared<NSMenu>("View");
    auto show = std::make_shared<NSMenuItem>("Show Toolbar", "toggleToolbarShown:");
    viewMenu->addItem(show);
    viewItem->setSubmenu(viewMenu);
    main->addItem(viewItem);
    // The application object is shared by all tests, so the menu installed here is taken out again
    // at the end.
    NSApplication::shared().setMainMenu(main);
    window.makeKeyAndOrderFront();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.qtWidget()));
    // update() is what sets the enabled state. The window has no toolbar yet, so there is nothing
    // to show or hide.
    viewMenu->update();
    EXPECT_FALSE(show->isEnabled());

    // Measured once the window is exposed and before the toolbar is installed. Later checks use it
    // to see that hiding or removing the toolbar restores the frame exactly.
    CGRect before = window.contentView()->frame();
    auto toolbar = makeToolbar();
    window.setToolbar(toolbar);
    int height = toolbar->qtToolBar()->height();
    EXPECT_GT(height, 0);
    EXPECT_EQ(window.contentView()->frame().size.height, before.size.height - height);
    // QRect::bottom() is the last row inside the rectangle, so adding 1 gives the row where the
    // content must start, with no gap or overlap.
    EXPECT_EQ(window.contentView()->geometry().top(), toolbar->qtToolBar()->geometry().bottom() + 1);
    testsupport::grabToArtifact(*window.contentView(), "toolbar-content.png");
    testsupport::grabToArtifact(*window.qtWidget(), "toolbar-window.png");

    // The item was disabled by the earlier update, and a disabled QAction ignores trigger(), so it
    // has to be updated again first.
    viewMenu->update();
    ASSERT_TRUE(show->isEnabled());
    show->qtAction()->trigger();
    EXPECT_FALSE(toolbar->isVisible());
    EXPECT_FALSE(toolbar->qtToolBar()->isVisible());
    EXPECT_EQ(window.contentView()->frame(), before);
    show->qtAction()->trigger();
    EXPECT_TRUE(toolbar->isVisible());
    EXPECT_EQ(window.contentView()->frame().size.height, before.size.height - height);

    // Taking the toolbar out while it is visible must also return its height and clear its link to
    // the window.
    window.setToolbar(nullptr);
    EXPECT_EQ(window.contentView()->frame(), before);
    EXPECT_EQ(toolbar->window(), nullptr);
    viewMenu->update();
    EXPECT_FALSE(show->isEnabled());
    NSApplication::shared().setMainMenu(nullptr);
    window.close();
}

TEST_F(NSToolbarTest, AViewItemShowsItsViewAndKeepsIt)
{
    auto toolbar = std::make_shared<NSToolbar>("views");
    window.setToolbar(toolbar);
    // Answers every identifier with an item whose view is 60 by 22, the size the toolbar's holder
    // widget has to report.
    class ViewDelegate : public NSToolbarDelegate {
    public:
        std::shared_ptr<NSToolbarItem> toolbarItemForItemIdentifier(NSToolbar&, const NSToolbarItemIdentifier& id,
                                                                    bool) override
        {
            auto item = std::make_shared<NSToolbarItem>(id);
            auto view = std::unique_ptr<NSView>(whiteBackground(CGRect(0, 0, 60, 22)));
            // Ownership of the view passes to the item here, so the raw pointer read later is good
            // only as long as the item lives.
            item->setView(std::move(view));
            return item;
        }
    } viewDelegate;
    toolbar->setDelegate(&viewDelegate);
    // The toolbar was installed without a delegate, so this is its first item and index 0 is the
    // only position.
    toolbar->insertItemWithItemIdentifier("field", 0);
    NSView* view = toolbar->items()[0]->view();
    ASSERT_NE(view, nullptr);
    QWidget* holder = toolbar->qtToolBar()->widgetForAction(toolbar->items()[0]->qtAction());
    ASSERT_NE(holder, nullptr);
    // The view sits inside a holder widget that belongs to the Qt toolbar, rather than in the
    // toolbar directly.
    EXPECT_EQ(view->parentWidget(), holder);
    EXPECT_EQ(holder->sizeHint(), QSize(60, 22));

    // Removed, the item keeps its view; the toolbar never deletes it.
    auto item = toolbar->items()[0];
    toolbar->removeItemAtIndex(0);
    EXPECT_EQ(item->view(), view);
    // A Qt parent deletes its children, so the view has to be detached from the holder to outlive
    // it.
    EXPECT_EQ(view->parentWidget(), nullptr);
    window.setToolbar(nullptr);
}

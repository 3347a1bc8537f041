/*
 * Drives menus the way a user does, with clicks, key presses and context-menu events, and checks
 * which responder receives the action. ActionView and FontSizeController append what they are
 * asked to do to a shared log, so comparing the log checks the receiver and the order together.
 * ResponderFixture supplies a window with two nested views for the responder chain to climb. Other
 * tests look at the Qt side: the actions, menus and menu bars that mirror the menu objects. The
 * main menu belongs to the shared application, so whoever sets it must clear it again, in the
 * fixture's destructor or at the end of the test.
 */
#include "AppKit/NSAppearance.h"
#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSMenu.h"
#include "AppKitQt/NSScrollView.h"
#include "AppKitQt/NSTextView.h"
#include "AppKitQt/NSViewController.h"
#include "AppKitQt/NSWindow.h"
#include "TestSupportGui/WindowClicks.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A view that implements some actions, logging their names with its own, and hears its key-downs.
class ActionView : public NSView {
public:
    // Each action is registered by name with a closure that writes "name action" to the log. The
    // log is kept by reference and must outlive the view.
    ActionView(std::vector<std::string>& log, std::string name, std::vector<Selector> actions)
        : log_(log), name_(std::move(name))
    {
        for (const Selector& action : actions)
            implementAction(action, [this, action](NSObject*) { log_.push_back(name_ + " " + action); });
    }
    bool acceptsFirstResponder() const override { return true; }
    // The event is logged and not passed on, so an entry here means that no menu item took the key
    // first.
    void keyDown(const NSEvent& event) override { log_.push_back(name_ + " keyDown " + event.characters()); }
    // Items tagged 1 are refused.
    bool validateMenuItem(const NSMenuItem& item) override { return item.tag() != 1; }
    // The event may be null; the entry records whether there was one.
    void didCloseMenu(NSMenu& menu, const NSEvent* event) override
    {
        log_.push_back(name_ + " closed " + menu.title() + (event ? " with event" : ""));
    }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

// A window whose first responder is `inner`, inside `outer`.
struct ResponderFixture {
    // With innerActions left empty, the focused view implements nothing, and actions have to
    // travel up to the outer view.
    explicit ResponderFixture(std::vector<Selector> outerActions, std::vector<Selector> innerActions = {})
        : window(CGRect(0, 0, 200, 100), NSWindow::StyleMask::titled)
    {
        outer = new ActionView(log, "outer", std::move(outerActions));
        outer->setFrame(CGRect(0, 0, 200, 100));
        inner = new ActionView(log, "inner", std::move(innerActions));
        inner->setFrame(CGRect(10, 10, 50, 50));
        window.contentView()->addSubview(outer);
        outer->addSubview(inner);
        window.makeKeyAndOrderFront();
        // The view must already be in the window to become its first responder, so this comes
        // after the addSubview calls.
        window.makeFirstResponder(inner);
    }
    ~ResponderFixture()
    {
        // The application outlives the fixture; a menu left in place would answer keys in later
        // tests and add bars to their windows.
        NSApplication::shared().setMainMenu(nullptr);
        window.orderOut();
    }

    // Declared before the window so that it is constructed earlier and destroyed later, as the
    // views in the window write to it by reference.
    std::vector<std::string> log;
    NSWindow window;
    ActionView* outer;
    ActionView* inner;
};

// Sends a press and a release at the centre of the item. The menu must be showing, since the
// item's position is taken from the laid-out menu. A release reports no buttons held, while the
// button that changed is the left one in both events.
void clickAction(QMenu* menu, QAction* action)
{
    QPoint centre = menu->actionGeometry(action).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, centre, menu->mapToGlobal(centre), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(menu, &event);
    }
}

// Delivers one key press straight to the widget and tells whether anything accepted it. The text
// is passed separately because views log the characters and not the key.
bool sendKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &event);
    return event.isAccepted();
}

} // namespace

// Covers the three outcomes of validation: an action the chain implements, one that nothing
// implements, and one whose receiver refuses the item. The inner view has the focus but no
// actions, so the outer view receives them.
TEST(NSMenuActions, ChoosingAnItemSendsItsActionToTheFirstResponderThatImplementsIt)
{
    ResponderFixture fixture({"copy:", "selectAll:"});
    auto menu = std::make_shared<NSMenu>("Edit");
    auto copy = std::make_shared<NSMenuItem>("Copy", "copy:", "c");
    auto paste = std::make_shared<NSMenuItem>("Paste", "paste:", "v");
    auto refused = std::make_shared<NSMenuItem>("Select All", "selectAll:", "a");
    // ActionView's validateMenuItem turns down this tag, although the outer view does implement
    // selectAll:.
    refused->setTag(1);
    menu->addItem(copy);
    menu->addItem(NSMenuItem::separatorItem());
    menu->addItem(paste);
    menu->addItem(refused);

    QMenu* shown = menu->qtMenu();
    // popup returns at once with the menu open, which lets the test inspect and click it; exec
    // would block here.
    shown->popup(QPoint(0, 0));
    ASSERT_TRUE(shown->isVisible());
    // Showing validated the items: nothing answers paste:, and the receiver of selectAll: refuses it.
    EXPECT_TRUE(copy->isEnabled());
    EXPECT_FALSE(paste->isEnabled());
    EXPECT_FALSE(refused->isEnabled());
    EXPECT_FALSE(paste->qtAction()->isEnabled());
    ASSERT_EQ(shown->actions().size(), 4);
    EXPECT_TRUE(shown->actions()[1]->isSeparator());
    // Qt shows what follows a tab in an item's text as its shortcut. The command modifier appears
    // as Qt's CTRL, and the native text differs between platforms, so the expected string is built
    // by Qt too.
    EXPECT_EQ(copy->qtAction()->text(), "Copy\t" + QKeySequence(Qt::CTRL | Qt::Key_C).toString(QKeySequence::NativeText));

    clickAction(shown, copy->qtAction());
    EXPECT_EQ(fixture.log, (std::vector<std::string>{"outer copy:"}));
    EXPECT_FALSE(shown->isVisible());

    // An item with a target sends it there, whatever the first responder.
    fixture.log.clear();
    // This view is in no window and so outside the responder chain; the explicit target is the one
    // way to reach it. It shares the fixture's log.
    ActionView target(fixture.log, "target", {"paste:"});
    paste->setTarget(&target);
    // Showing the menu again validates it again, and paste is now enabled because its target
    // implements paste:.
    shown->popup(QPoint(0, 0));
    EXPECT_TRUE(paste->isEnabled());
    clickAction(shown, paste->qtAction());
    EXPECT_EQ(fixture.log, (std::vector<std::string>{"target paste:"}));
    shown->hide();
}

// The QMenu is fetched once and then watched while the items change, so each edit has to reach the
// Qt objects already handed out.
TEST(NSMenuActions, ItemsFollowTheirMenusChanges)
{
    auto menu = std::make_shared<NSMenu>("File");
    auto open = std::make_shared<NSMenuItem>("Open & Close", "openDocument:");
    menu->addItem(open);
    QMenu* shown = menu->qtMenu();
    // Qt takes a single ampersand as the mark of a mnemonic, so a literal one must be doubled.
    EXPECT_EQ(open->qtAction()->text(), "Open && Close");

    // A two-column title shows its columns apart.
    open->setAttributedTitle(NSAttributedString("Open\t\u2318O"));
    EXPECT_EQ(open->qtAction()->text(), QString::fromUtf8("Open\t\u2318O"));
    // Removing the attributed title brings the plain one back, which shows that it was covered and
    // not replaced.
    open->setAttributedTitle(std::nullopt);
    EXPECT_EQ(open->qtAction()->text(), "Open && Close");

    auto other = std::make_shared<NSMenu>();
    // An item belongs to one menu at a time: inserting it elsewhere takes it out of its old menu
    // and out of that menu's QMenu.
    other->insertItem(open, 0);
    EXPECT_EQ(menu->numberOfItems(), 0);
    EXPECT_EQ(open->menu(), other.get());
    EXPECT_TRUE(shown->actions().isEmpty());

    auto submenu = std::make_shared<NSMenu>("Recent");
    auto holder = std::make_shared<NSMenuItem>("Recent");
    holder->setSubmenu(submenu);
    menu->addItem(holder);
    EXPECT_EQ(holder->qtAction()->menu(), submenu->qtMenu());
    menu->removeAllItems();
    // Removed items lose their link to the menu, though the test still holds them.
    EXPECT_EQ(holder->menu(), nullptr);
    EXPECT_TRUE(shown->actions().isEmpty());
}

// Tries single presses against single items, without a menu or a window. In Qt's terms command is
// ControlModifier, option is AltModifier and control is MetaModifier. Shift is the subtle one: it
// must be held when the item names it or uses a capital letter, is forgiven when it merely types a
// character such as "+" or "?", and spoils the match for a plain "c".
TEST(NSMenuKeyEquivalents, AKeyEquivalentMatchesItsCharacterAndModifiersExactly)
{
    using M = NSEvent::ModifierFlags;
    // The "+" and "=" rows are deliberately one-sided: an item with "+" accepts the unshifted "="
    // key, but an item with "=" does not accept "+". An empty key equivalent does not match a
    // press of C with command.
    struct Case {
        const char* keyEquivalent;
        std::uint64_t mask;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool matches;
    } cases[] = {
        {"c", M::command, Qt::Key_C, Qt::ControlModifier, true},
        {"c", M::command, Qt::Key_C, Qt::NoModifier, false},
        {"c", M::command, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, false},
        {"h", M::command | M::option, Qt::Key_H, Qt::ControlModifier | Qt::AltModifier, true},
        {"h", M::command | M::option, Qt::Key_H, Qt::ControlModifier, false},
        // An upper-case letter is the letter with Shift.
        {"G", M::command, Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier, true},
        {"G", M::command, Qt::Key_G, Qt::ControlModifier, false},
        {"0", M::command | M::shift, Qt::Key_ParenRight, Qt::ControlModifier | Qt::ShiftModifier, false},
        {"0", M::command, Qt::Key_0, Qt::ControlModifier, true},
        // A Shift the item names must be held.
        {"0", M::command | M::shift, Qt::Key_0, Qt::ControlModifier, false},
        {"0", M::command | M::shift, Qt::Key_0, Qt::ControlModifier | Qt::ShiftModifier, true},
        {"h", M::command | M::shift, Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier, true},
        {"h", M::command | M::shift, Qt::Key_H, Qt::ControlModifier, false},
        {"t", M::control, Qt::Key_T, Qt::MetaModifier, true},
        {"t", M::control, Qt::Key_T, Qt::ControlModifier, false},
        // Shift that only types the character does not count.
        {"+", M::command, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, true},
        {"?", M::command, Qt::Key_Question, Qt::ControlModifier | Qt::ShiftModifier, true},
        // "+" is also the "=" key that types it, pressed without Shift.
        {"+", M::command, Qt::Key_Equal, Qt::ControlModifier, true},
        {"+", M::command, Qt::Key_Equal, Qt::NoModifier, false},
        {"=", M::command, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, false},
        // Tab with Shift arrives as back-tab.
        {"\t", M::command, Qt::Key_Tab, Qt::ControlModifier, true},
        {"\t", M::command | M::shift, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, true},
        {"\t", M::command | M::shift, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, true},
        {"\t", M::command | M::shift, Qt::Key_Tab, Qt::ControlModifier, false},
        {"f", M::command | M::control, Qt::Key_F, Qt::ControlModifier | Qt::MetaModifier, true},
        {"\x1b", M::option, Qt::Key_Escape, Qt::AltModifier, true},
        {"", M::command, Qt::Key_C, Qt::ControlModifier, false},
    };
    NSView view(CGRect(0, 0, 10, 10));
    for (const Case& c : cases) {
        NSMenuItem item("Item", "act:", c.keyEquivalent);
        item.setKeyEquivalentModifierMask(c.mask);
        // The event carries no text, so the match has to come from the key code and the modifiers.
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, QString());
        EXPECT_EQ(item.matchesKeyEquivalent(NSEvent::fromQt(press, view)), c.matches)
            << "key equivalent '" << c.keyEquivalent << "' with Qt key " << c.key;
    }
}

// The main menu is asked first and the focused view gets what is left. The inner view logs its
// key-downs, so the absence of one for C shows that the menu consumed it.
TEST(NSMenuKeyEquivalents, AKeyPressTriggersTheMainMenuItemBeforeTheViewSeesIt)
{
    ResponderFixture fixture({"copy:"});
    auto menuBar = std::make_shared<NSMenu>();
    auto edit = std::make_shared<NSMenu>("Edit");
    edit->addItem(std::make_shared<NSMenuItem>("Copy", "copy:", "c"));
    edit->addItem(std::make_shared<NSMenuItem>("Paste", "paste:", "v"));
    auto editItem = std::make_shared<NSMenuItem>();
    editItem->setSubmenu(edit);
    menuBar->addItem(editItem);
    NSApplication::shared().setMainMenu(menuBar);

    // The text is the control character that Ctrl+C types, as a real press would carry.
    EXPECT_TRUE(sendKey(fixture.inner, Qt::Key_C, Qt::ControlModifier, "\x03"));
    // No responder answers paste:, so its key goes on to the view, as does a key without an item.
    sendKey(fixture.inner, Qt::Key_V, Qt::ControlModifier, "\x16");
    sendKey(fixture.inner, Qt::Key_X, Qt::NoModifier, "x");
    // V is in the menu but disabled, because nothing implements paste:, so it falls through to the
    // view just as X does.
    EXPECT_EQ(fixture.log, (std::vector<std::string>{"outer copy:", "inner keyDown \x16", "inner keyDown x"}));
}

// When several items could take a press, the order in the menu bar does not settle it: an exact
// match of the modifiers goes before a lenient one.
TEST(NSMenuKeyEquivalents, TheItemWithExactlyTheHeldModifiersWinsOverOneThatShiftOnlyTyped)
{
    using M = NSEvent::ModifierFlags;
    ResponderFixture fixture({"reset", "welcome"});
    auto menuBar = std::make_shared<NSMenu>();
    auto view = std::make_shared<NSMenu>("View");
    view->addItem(std::make_shared<NSMenuItem>("Reset", "reset", "0"));
    auto window = std::make_shared<NSMenu>("Window");
    auto welcome = std::make_shared<NSMenuItem>("Welcome", "welcome", "0");
    // Replaces the mask the item starts with, which is command alone, as the Reset item's answer
    // to Ctrl+0 shows.
    welcome->setKeyEquivalentModifierMask(M::shift | M::command);
    window->addItem(welcome);
    // View goes in before Window, so a search that stopped at the first possible item would pick
    // Reset in both presses.
    for (const auto& submenu : {view, window}) {
        auto holder = std::make_shared<NSMenuItem>();
        holder->setSubmenu(submenu);
        menuBar->addItem(holder);
    }
    NSApplication::shared().setMainMenu(menuBar);

    // Reset comes first but Shift would only be typing its "0"; Welcome names Shift.
    sendKey(fixture.inner, Qt::Key_0, Qt::ControlModifier | Qt::ShiftModifier, "0");
    sendKey(fixture.inner, Qt::Key_0, Qt::ControlModifier, "0");
    EXPECT_EQ(fixture.log, (std::vector<std::string>{"outer welcome", "outer reset"}));
    // Without an exact match, the Shift-typed one still fires.
    window->setAutoenablesItems(false);
    // This works because automatic enabling was turned off just before; otherwise validation would
    // enable the item again, as the outer view implements its action.
    welcome->setEnabled(false);
    fixture.log.clear();
    sendKey(fixture.inner, Qt::Key_0, Qt::ControlModifier | Qt::ShiftModifier, "0");
    EXPECT_EQ(fixture.log, (std::vector<std::string>{"outer reset"}));

    // The "=" key is "+" only where no item takes "=" itself.
    view->addItem(std::make_shared<NSMenuItem>("Increase", "reset", "+"));
    // The two items send different actions, so the log tells which one took the "=" key.
    auto equal = std::make_shared<NSMenuItem>("Equal", "welcome", "=");
    window->addItem(equal);
    window->setAutoenablesItems(true);
    fixture.log.clear();
    sendKey(fixture.inner, Qt::Key_Equal, Qt::ControlModifier, "=");
    // With the exact item gone, the same press falls back to the "+" item, whose action is reset.
    window->removeItem(equal);
    sendKey(fixture.inner, Qt::Key_Equal, Qt::ControlModifier, "=");
    EXPECT_EQ(fixture.log, (std::vector<std::string>{"outer welcome", "outer reset"}));
}

namespace {

// Rebuilds its items whenever it is updated, as a menu of recent documents does.
class RebuildingMenu : public NSMenu {
public:
    // The new items go in before the base class's update, which then works on them and not on the
    // ones just removed.
    void update() override
    {
        removeAllItems();
        auto item = std::make_shared<NSMenuItem>("Clear Menu", "clearRecentDocuments:", "k");
        addItem(item);
        NSMenu::update();
        ++updates;
    }
    // Counts the updates, so a test can tell one rebuild per key press from several.
    int updates = 0;
};

} // namespace

// The menu has no items until its first update, so the key can be matched only if the update comes
// before the search. The menu is itself the main menu here, with the item directly in it.
TEST(NSMenuKeyEquivalents, AMenuIsUpdatedBeforeItIsSearched)
{
    ResponderFixture fixture({"clearRecentDocuments:"});
    auto menu = std::make_shared<RebuildingMenu>();
    EXPECT_EQ(menu->numberOfItems(), 0);
    NSApplication::shared().setMainMenu(menu);
    sendKey(fixture.inner, Qt::Key_K, Qt::ControlModifier, "\x0b");
    EXPECT_EQ(fixture.log, (std::vector<std::string>{"outer clearRecentDocuments:"}));
    // A second update during the same press would replace the item that had just been found.
    EXPECT_EQ(menu->updates, 1);
}

// The menu belongs to the outer view but the click is sent to the inner one, so the event has to
// climb before a menu shows. The outer view then hears about the closing and, having delete:,
// receives the action.
TEST(NSMenuContext, ARightClickShowsTheViewsMenuAndTheViewHearsItClose)
{
    ResponderFixture fixture({"delete:"});
    auto menu = std::make_shared<NSMenu>("Context");
    menu->addItem(std::make_shared<NSMenuItem>("Delete", "delete:"));
    fixture.outer->setMenu(menu);

    // The inner view has no menu, so the click reaches its superview's.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), fixture.inner->mapToGlobal(QPoint(5, 5)));
    // The position is given both in the inner view's coordinates and on the screen, which is where
    // a menu opens.
    QApplication::sendEvent(fixture.inner, &click);
    QMenu* shown = menu->qtMenu();
    ASSERT_TRUE(shown->isVisible());
    EXPECT_TRUE(menu->items()[0]->isEnabled());
    clickAction(shown, menu->items()[0]->qtAction());
    // The order is part of the check: the view is told that the menu closed before the chosen
    // action arrives, and is given the event that opened it.
    EXPECT_EQ(fixture.log, (std::vector<std::string>{"outer closed Context with event", "outer delete:"}));
}

// The windows exist before the main menu is set, so the bar has to be added to, changed in and
// removed from a window already in use. Through all of it the content keeps its own size, and the
// window's frame grows or shrinks by the bar's height.
TEST(NSMenuBar, TitledWindowsShowTheMainMenuAboveTheirContent)
{
    NSWindow window(CGRect(0, 0, 200, 100), NSWindow::StyleMask::titled);
    // With a full-size content view the content runs up under the title bar, so such a window gets
    // no menu bar.
    NSWindow ownTitleBar(CGRect(0, 0, 200, 100), NSWindow::StyleMask::titled | NSWindow::StyleMask::fullSizeContentView);
    QWidget* host = window.qtWidget();
    EXPECT_EQ(host->findChild<QMenuBar*>(), nullptr);

    auto menuBar = std::make_shared<NSMenu>();
    // The item and its menu both have empty titles; in first place, the bar shows the
    // application's name for it.
    auto application = std::make_shared<NSMenuItem>();
    application->setSubmenu(std::make_shared<NSMenu>());
    auto edit = std::make_shared<NSMenuItem>();
    edit->setSubmenu(std::make_shared<NSMenu>("Edit"));
    menuBar->addItem(application);
    menuBar->addItem(edit);
    NSApplication::shared().setMainMenu(menuBar);

    auto* bar = host->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(ownTitleBar.qtWidget()->findChild<QMenuBar*>(), nullptr);
    ASSERT_EQ(bar->actions().size(), 2);
    EXPECT_EQ(bar->actions()[0]->text(), QCoreApplication::applicationName());
    EXPECT_EQ(bar->actions()[1]->text(), "Edit");
    EXPECT_EQ(bar->actions()[1]->menu(), edit->submenu()->qtMenu());
    // The content keeps its size and sits below the bar, which counts as part of the frame.
    int height = bar->height();
    EXPECT_GT(height, 0);
    EXPECT_EQ(window.contentView()->frame(), CGRect(0, 0, 200, 100));
    // The view's frame leaves the bar out, while Qt's geometry, relative to the host widget,
    // starts below it.
    EXPECT_EQ(window.contentView()->geometry(), QRect(0, height, 200, 100));
    EXPECT_EQ(window.frame().size, CGSize(200, 100 + height));
    EXPECT_EQ(window.contentRectForFrameRect(window.frame()).size, CGSize(200, 100));
    // Setting the frame is the reverse: the bar's height is taken off, which leaves 150 for the
    // content.
    window.setFrame(CGRect(0, 0, 300, 150 + height));
    EXPECT_EQ(window.contentView()->frame(), CGRect(0, 0, 300, 150));

    auto view = std::make_shared<NSMenuItem>();
    view->setSubmenu(std::make_shared<NSMenu>("View"));
    menuBar->addItem(view);
    // The bar is looked up again after the change, so the test does not depend on the old pointer
    // still being the current bar.
    bar = host->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->actions().size(), 3);

    NSMenu::setMenuBarVisible(false);
    EXPECT_EQ(host->findChild<QMenuBar*>(), nullptr);
    // Hiding the bar moves the content up to the top and leaves its 300 × 150 size alone.
    EXPECT_EQ(window.contentView()->geometry(), QRect(0, 0, 300, 150));
    // Visibility is a setting for the whole class and not for one menu, so it is turned back on
    // for later tests. This also brings the bar back, and clearing the main menu then has
    // something to remove.
    NSMenu::setMenuBarVisible(true);
    NSApplication::shared().setMainMenu(nullptr);
    EXPECT_EQ(host->findChild<QMenuBar*>(), nullptr);
    EXPECT_EQ(window.frame().size, CGSize(300, 150));
}

// Here the main menu is set first, so each window gets its bar on creation and then a light or a
// dark appearance. The rendered bar is judged by its pixels: the background must be on the
// expected side of the scale and the titles must contrast with it.
TEST(NSMenuBar, TheBarInsideAWindowTakesTheDarkOrLightOfItsAppearance)
{
    auto menuBar = std::make_shared<NSMenu>();
    auto edit = std::make_shared<NSMenuItem>();
    edit->setSubmenu(std::make_shared<NSMenu>("Edit"));
    menuBar->addItem(edit);
    NSApplication::shared().setMainMenu(menuBar);
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        NSWindow window(CGRect(0, 0, 200, 100), NSWindow::StyleMask::titled);
        window.setAppearance(NSAppearance::appearanceNamed(dark ? NSAppearanceNameDarkAqua : NSAppearanceNameAqua));
        auto* bar = window.qtWidget()->findChild<QMenuBar*>();
        ASSERT_NE(bar, nullptr);
        QImage image = bar->grab().toImage();
        // The bar's background beside its last title, and the title's darkest or lightest pixel.
        QColor background = image.pixelColor(image.width() - 3, image.height() / 2);
        // The search starts from the end opposite to the one it looks for: from 0 upwards for
        // light text on dark, from 255 downwards for dark text on light.
        int extreme = dark ? 0 : 255;
        // The title is near the left end of the bar, so the left half is enough; the background
        // sample is taken near the right end.
        for (int x = 0; x < image.width() / 2; ++x)
            for (int y = 0; y < image.height(); ++y) {
                int lightness = image.pixelColor(x, y).lightness();
                extreme = dark ? std::max(extreme, lightness) : std::min(extreme, lightness);
            }
        // Lightness runs from 0 to 255, so below 128 counts as dark. The comparison with the flag
        // covers both appearances in one line.
        EXPECT_EQ(background.lightness() < 128, dark) << background.name().toStdString();
        EXPECT_GT(std::abs(extreme - background.lightness()), 100) << "the titles stand out";
    }
    NSApplication::shared().setMainMenu(nullptr);
}

namespace {

// A controller of a scroll view around a read-only text view that answers the font-size actions.
class FontSizeController : public NSViewController {
public:
    // The actions are registered on the controller and not on the text view, so they are found
    // only if the responder chain goes from the text on to its controller. As in ActionView, the
    // log is kept by reference and must outlive the controller.
    FontSizeController(std::vector<std::string>& log, std::string name, CGRect frame) : log_(log), name_(std::move(name))
    {
        for (const char* action : {"fontSizeIncrease", "fontSizeDecrease", "fontSizeReset"})
            implementAction(action, [this, action](NSObject*) { log_.push_back(name_ + " " + action); });
        auto* scroll = new NSScrollView(frame);
        text = new NSTextView(CGRect(CGPoint(), frame.size));
        // Read-only text can still take the focus, which the keys need, but does not type them in.
        text->setEditable(false);
        text->setString("Some text of " + name_);
        scroll->setDocumentView(text);
        setView(scroll);
    }
    // Kept so that tests can click and focus the text directly; the scroll view holds it as its
    // document view.
    NSTextView* text;

private:
    std::vector<std::string>& log_;
    std::string name_;
};

} // namespace

// Two controllers side by side answer the same actions, so the log's prefix shows which one the
// chain reached. The window controller answers the help item from further up, whichever text has
// the focus. The chain is tried by clicking, by key and by moving the keyboard focus alone.
TEST(NSMenuActions, TheFocusedTextViewsControllerAnswersTheMenuAndItsKeys)
{
    std::vector<std::string> log;
    auto window = std::make_shared<NSWindow>(CGRect(0, 0, 400, 200), NSWindow::StyleMask::titled);
    auto controller = std::make_shared<NSWindowController>(window);
    // The closure refers to the local log, which is declared before the controller and so is
    // destroyed after it.
    controller->implementAction("showHelp:", [&](NSObject*) { log.push_back("window controller showHelp:"); });
    FontSizeController left(log, "left", CGRect(0, 0, 200, 200));
    FontSizeController right(log, "right", CGRect(200, 0, 200, 200));
    window->contentView()->addSubview(left.view());
    window->contentView()->addSubview(right.view());

    auto menuBar = std::make_shared<NSMenu>();
    auto view = std::make_shared<NSMenu>("View");
    auto increase = std::make_shared<NSMenuItem>("Increase", "fontSizeIncrease", "+");
    auto decrease = std::make_shared<NSMenuItem>("Decrease", "fontSizeDecrease", "-");
    auto reset = std::make_shared<NSMenuItem>("Reset", "fontSizeReset", "0");
    auto help = std::make_shared<NSMenuItem>("Help", "showHelp:", "");
    // The order sets the indexes used below: Increase is item 0 and Help item 3.
    for (const auto& item : {increase, decrease, reset, help}) view->addItem(item);
    auto holder = std::make_shared<NSMenuItem>();
    holder->setSubmenu(view);
    menuBar->addItem(holder);
    NSApplication::shared().setMainMenu(menuBar);
    window->makeKeyAndOrderFront();
    // Clicks and focus changes need a window that is really on the screen and active, so the test
    // waits for it and stops here if it does not appear.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->qtWidget()));
    QApplication::setActiveWindow(window->qtWidget());

    // From the window, the chain reaches its controller but no view controller.
    window->makeFirstResponder(window.get());
    // Validates the items without showing the menu, against the first responder just set.
    view->update();
    EXPECT_FALSE(increase->isEnabled());
    EXPECT_TRUE(help->isEnabled());

    // A click in the text makes the text view first responder, and its controller answers the items.
    testsupport::clickInWindow(*left.text, QPoint(20, 10));
    // The view controller comes into the chain through the text view, so this must hold before the
    // items are validated again.
    EXPECT_EQ(window->firstResponder(), left.text);
    view->update();
    for (const auto& item : {increase, decrease, reset, help}) EXPECT_TRUE(item->isEnabled()) << item->title();
    view->performActionForItemAtIndex(0);
    // The left controller does not implement showHelp:, so the action goes on up to the window's
    // controller.
    view->performActionForItemAtIndex(3);
    EXPECT_EQ(log, (std::vector<std::string>{"left fontSizeIncrease", "window controller showHelp:"}));

    // The keys, typed as on a keyboard where "+" needs Shift, reach the controller of the text with the focus.
    log.clear();
    testsupport::clickInWindow(*right.text, QPoint(20, 10));
    EXPECT_EQ(window->firstResponder(), right.text);
    // The keys go to whichever widget Qt has focused, as typed ones would, and not to a widget the
    // test picks.
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    // Shift is held because it types the "+"; the item names command alone and must match all the
    // same.
    QTest::keyClick(focused, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(focused, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(focused, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(log, (std::vector<std::string>{"right fontSizeIncrease", "right fontSizeDecrease", "right fontSizeReset"}));

    // The keyboard coming back to the left text by itself (not by a click) moves the first responder with it.
    log.clear();
    // The focus is given to the Qt editor inside the text view, with no mouse event that could
    // have set the first responder.
    left.text->qtTextEdit()->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(window->firstResponder(), left.text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(log, (std::vector<std::string>{"left fontSizeReset"}));
    // There is no fixture here to do this, so the shared main menu is cleared by hand before the
    // window closes.
    NSApplication::shared().setMainMenu(nullptr);
    window->close();
}

/*
 * Drives windows that share one top-level frame as tabs and checks what shows, which window is key
 * and what the delegates hear. Each test builds documents, orders them front one after another and
 * reads the result through the strip and the windows' own accessors. A window joins a group when
 * it is ordered front, so the order of those calls becomes the tab order and the last one is
 * selected. Every window keeps its own Qt widget, and those of one group share a top-level
 * ancestor, so qtWidget()->window() tells whether two windows are grouped. The recorders of one
 * test write to one log, which gives the order of calls across windows.
 */
#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSMenu.h"
#include "AppKitQt/NSMenuItem.h"
#include "AppKitQt/NSView.h"
#include "AppKitQt/NSViewController.h"
#include "AppKitQt/NSWindow.h"
#include "AppKitQt/NSWindowTabGroup.h"
#include "TestSupportGui/Grabs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

// Resizable is needed by the test that shrinks the shared frame, since a window without that bit
// has its size fixed.
constexpr unsigned documentStyle = NSWindow::StyleMask::titled | NSWindow::StyleMask::closable |
                                   NSWindow::StyleMask::miniaturizable | NSWindow::StyleMask::resizable;

// A view that takes the keyboard.
class FieldView : public NSView {
public:
    // Strong focus lets Qt give this widget the keyboard, while acceptsFirstResponder lets the
    // window choose it. The tests compare the field with both focusWidget() and firstResponder(),
    // so both settings are needed.
    FieldView() : NSView(CGRect(10, 10, 80, 20)) { setFocusPolicy(Qt::StrongFocus); }
    bool acceptsFirstResponder() const override { return true; }
};

// Records what the window hears, and agrees to close unless told not to.
class Recorder : public NSWindowDelegate {
public:
    // Holds the log by reference, so the log must outlive the recorder. The name goes before each
    // entry, as in "A should close".
    Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    bool windowShouldClose(NSWindow&) override
    {
        // Logged before the answer is given, so a refused close leaves an entry too.
        log_.push_back(name_ + " should close");
        return agrees;
    }
    void windowWillClose(NSWindow&) override { log_.push_back(name_ + " will close"); }
    void windowDidBecomeKey(NSWindow&) override { log_.push_back(name_ + " becomes key"); }
    void windowDidResignKey(NSWindow&) override { log_.push_back(name_ + " resigns key"); }
    // Read anew at each request, so a test can refuse one click on a close button and agree to the
    // next.
    bool agrees = true;

private:
    std::vector<std::string>& log_;
    std::string name_;
};

// A document window: titled, preferring tabs, with a field that takes the keyboard.
struct Document {
    // Nothing is shown here. The tabbing mode is in place before a test orders the window front,
    // which is the moment it looks for a group to join.
    Document(std::vector<std::string>& log, const std::string& name, CGRect frame = CGRect(100, 100, 400, 300))
        : window(frame, documentStyle), recorder(log, name)
    {
        window.setTabbingMode(NSWindow::TabbingMode::preferred);
        // The title of document "A" is "A.xib", while its log entries use the bare "A"; expected
        // lists differ accordingly.
        window.setTitle(name + ".xib");
        window.setDelegate(&recorder);
        // The pointer kept in the struct lets tests name the view; the struct does not delete it.
        field = new FieldView;
        window.contentView()->addSubview(field);
    }
    // Members are destroyed in reverse order, the recorder before the window. Without clearing the
    // delegate the window could still call a recorder that is gone.
    ~Document() { window.setDelegate(nullptr); }

    NSWindow window;
    Recorder recorder;
    FieldView* field;
};

// Searches from the top-level ancestor, because the strip belongs to the shared frame and not to
// one window's widget. Gives null when there is no such child, and may give a hidden strip, so
// callers check both.
QTabBar* tabBarOf(NSWindow& window)
{
    return window.qtWidget()->window()->findChild<QTabBar*>("windowTabBar");
}

// With no strip the list is empty, so a comparison fails cleanly instead of reading through a null
// pointer.
std::vector<std::string> tabTitles(NSWindow& window)
{
    std::vector<std::string> titles;
    if (QTabBar* bar = tabBarOf(window))
        for (int i = 0; i < bar->count(); ++i) titles.push_back(bar->tabText(i).toStdString());
    return titles;
}

// The tab's rectangle is in the strip's coordinates, which is what mouseClick expects for a click
// on the strip.
void clickTab(NSWindow& window, int index)
{
    QTabBar* bar = tabBarOf(window);
    // A failed assertion returns from this helper alone: the click is skipped and the calling test
    // goes on to its own checks.
    ASSERT_TRUE(bar && bar->isVisible());
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
}

} // namespace

TEST(NSWindowTabs, APreferredWindowJoinsTheShownOneAsATabAndClickingATabShowsItsWindow)
{
    std::vector<std::string> log;
    Document a(log, "A"), b(log, "B");
    a.window.makeKeyAndOrderFront();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(a.window.qtWidget()->window()));
    EXPECT_TRUE(a.window.tabbedWindows().empty()) << "alone, it has no tabs";
    // Taken while A stands alone, to show later that joining neither moves nor resizes the window
    // as its own frame reports it.
    const CGRect frame = a.window.frame();

    b.window.makeKeyAndOrderFront();
    EXPECT_EQ(a.window.tabbedWindows(), (std::vector<NSWindow*>{&a.window, &b.window}));
    EXPECT_EQ(b.window.tabbedWindows(), a.window.tabbedWindows());
    QWidget* top = a.window.qtWidget()->window();
    EXPECT_EQ(b.window.qtWidget()->window(), top) << "one top-level frame";
    // A's widget was its own top level before; with tabs it sits inside the frame.
    EXPECT_NE(top, a.window.qtWidget());
    EXPECT_EQ(tabTitles(a.window), (std::vector<std::string>{"A.xib", "B.xib"}));
    EXPECT_TRUE(b.window.qtWidget()->isVisible());
    EXPECT_FALSE(a.window.qtWidget()->isVisible()) << "the tab that is not selected is hidden";
    EXPECT_TRUE(a.window.isVisible()) << "its window counts as shown all the same";
    EXPECT_TRUE(b.window.isKeyWindow());
    EXPECT_EQ(top->windowTitle().toStdString(), "B.xib");
    EXPECT_EQ(a.window.frame(), frame) << "the frame stands where the first window was";
    EXPECT_EQ(b.window.frame(), frame);
    // The strip takes its height from the content, in both windows.
    EXPECT_LT(a.window.contentView()->frame().size.height, frame.size.height);
    // A is hidden at this point, so this also shows that an unselected tab is laid out along with
    // the selected one.
    EXPECT_EQ(a.window.contentView()->frame().size, b.window.contentView()->frame().size);

    // B serves only to find the strip, which is the same for both windows. Index 0 is A, the first
    // to be shown.
    clickTab(b.window, 0);
    EXPECT_TRUE(a.window.qtWidget()->isVisible());
    EXPECT_FALSE(b.window.qtWidget()->isVisible());
    EXPECT_TRUE(a.window.isKeyWindow());
    EXPECT_EQ(top->windowTitle().toStdString(), "A.xib");

    // A title set later shows in its tab.
    b.window.setTitle("B2.xib");
    // A is selected here, so the strip has to follow the title of a window that is hidden.
    EXPECT_EQ(tabTitles(a.window), (std::vector<std::string>{"A.xib", "B2.xib"}));
}

// C is ordered front last and so starts out selected. Next from C wraps to A and then gives B;
// previous from B gives A and then wraps to C.
TEST(NSWindowTabs, TheNextAndPreviousTabGoRoundTheEndsAndTheKeyWindowAndFirstResponderFollow)
{
    std::vector<std::string> log;
    Document a(log, "A"), b(log, "B"), c(log, "C");
    for (Document* document : {&a, &b, &c}) document->window.makeKeyAndOrderFront();
    ASSERT_EQ(a.window.tabbedWindows().size(), 3u);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(a.window.qtWidget()->window()));
    // A is behind C when its first responder is set, so the call has to succeed for a tab that is
    // not selected.
    ASSERT_TRUE(a.window.makeFirstResponder(a.field));
    ASSERT_TRUE(c.window.makeFirstResponder(c.field));

    struct Step {
        const char* action;
        NSWindow* selected;
    };
    for (const Step& step : {Step{"selectNextTab:", &a.window}, Step{"selectNextTab:", &b.window},
                             Step{"selectPreviousTab:", &a.window}, Step{"selectPreviousTab:", &c.window}}) {
        SCOPED_TRACE(step.action);
        // Sent as the menu sends it: along the key window's responder chain.
        ASSERT_TRUE(NSApplication::shared().sendAction(step.action, nullptr, nullptr));
        // All three widgets are looked at in each step, so two visible tabs fail as surely as a
        // wrong one.
        for (NSWindow* window : {&a.window, &b.window, &c.window})
            EXPECT_EQ(window->qtWidget()->isVisible(), window == step.selected) << window->title();
        EXPECT_EQ(NSApplication::shared().keyWindow(), step.selected);
    }
    // Each window keeps its own first responder, and the keyboard goes to the selected one's.
    EXPECT_EQ(c.window.firstResponder(), c.field);
    // The first responder belongs to a window and stays while it is hidden; the focus widget
    // belongs to the top level, of which the group has one.
    EXPECT_EQ(a.window.firstResponder(), a.field);
    EXPECT_EQ(c.window.qtWidget()->window()->focusWidget(), c.field);
    // C is the last tab, so this wraps to A. The frame's focus has to move from C's field to A's
    // without a new makeFirstResponder call.
    NSApplication::shared().sendAction("selectNextTab:", nullptr, nullptr);
    EXPECT_EQ(a.window.qtWidget()->window()->focusWidget(), a.field);
    EXPECT_EQ(NSApplication::shared().keyWindow()->firstResponder(), a.field);
}

// A is closed by its tab's button, once refused and once agreed, and then B as the window manager
// would close it. The log is cleared before each stage whose calls are compared.
TEST(NSWindowTabs, ClosingATabAsksItsWindowAndTheFrameGoesWithTheLastTab)
{
    std::vector<std::string> log;
    Document a(log, "A"), b(log, "B");
    a.window.makeKeyAndOrderFront();
    // Content height without a strip. Both documents have the same frame, so A's height also
    // serves for B once B is alone again.
    const CGFloat alone = a.window.contentView()->frame().size.height;
    b.window.makeKeyAndOrderFront();
    // The frame that holds the tabs; it is deleted with the last of them.
    QPointer<QWidget> top = a.window.qtWidget()->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
    // Drops the key changes logged while the two windows opened.
    log.clear();

    // The close button of A's tab, while B is selected.
    QTabBar* bar = tabBarOf(b.window);
    ASSERT_TRUE(bar);
    // tabButton gives null when nothing stands on that side, and the cast gives null when the
    // widget there is not a button; the assertion below covers both.
    auto* close = qobject_cast<QAbstractButton*>(bar->tabButton(0, QTabBar::RightSide));
    ASSERT_TRUE(close);
    a.recorder.agrees = false;
    close->click();
    // Runs the event loop for 20 ms, so that work put off by the click is done before the log is
    // read.
    QTest::qWait(20);
    // One entry means that B, though selected, was not asked, and that a refusal leads to no "will
    // close".
    EXPECT_EQ(log, (std::vector<std::string>{"A should close"}));
    EXPECT_EQ(a.window.tabbedWindows().size(), 2u) << "refused";

    a.recorder.agrees = true;
    log.clear();
    // The same button can be clicked again because the refused close left A's tab in place.
    close->click();
    QTest::qWait(20);
    // No key change is logged: B was the key window before A went and still is.
    EXPECT_EQ(log, (std::vector<std::string>{"A should close", "A will close"}));
    EXPECT_TRUE(b.window.tabbedWindows().empty());
    EXPECT_TRUE(b.window.isVisible()) << "the other document stays open";
    EXPECT_TRUE(b.window.isKeyWindow());
    EXPECT_FALSE(a.window.isVisible());
    // The strip may be gone or just hidden; either passes.
    EXPECT_FALSE(tabBarOf(b.window) && tabBarOf(b.window)->isVisible()) << "one tab shows no strip";
    EXPECT_EQ(b.window.contentView()->frame().size.height, alone) << "the content takes the strip's height back";

    // The window manager's close button closes the selected tab; with the last, the frame goes.
    log.clear();
    QCloseEvent event;
    // Qt marks events from the window system as spontaneous. An event built by hand is not, so the
    // flag is set through Qt's test helper.
    QSpontaneKeyEvent::setSpontaneous(&event);
    // Sent to the QWindow behind the top-level widget, where a close from the window system
    // arrives.
    QApplication::sendEvent(b.window.qtWidget()->window()->windowHandle(), &event);
    QTest::qWait(20);
    // B is the key window, so its close also ends with a resignation, after "will close".
    EXPECT_EQ(log, (std::vector<std::string>{"B should close", "B will close", "B resigns key"}));
    EXPECT_FALSE(b.window.isVisible());
    // The QPointer turns null once the frame is deleted; a frame that still exists must at least
    // be hidden.
    EXPECT_TRUE(!top || !top->isVisible());
}

// Every tab's content makes room for the strip while it shows, whichever tab joined, was selected or left, and
// takes the room back once one tab is left.
TEST(NSWindowTabs, EveryTabMakesRoomForTheStripWhileItShowsAndTakesItBackWithTheLastButOne)
{
    std::vector<std::string> log;
    // Each window keeps the address of its document's recorder as delegate, so a document must not
    // move. Holding pointers lets the vector grow without moving one.
    std::vector<std::unique_ptr<Document>> documents;
    for (const char* name : {"A", "B", "C", "D"}) documents.push_back(std::make_unique<Document>(log, name));
    NSWindow& a = documents[0]->window;
    a.makeKeyAndOrderFront();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(a.qtWidget()->window()));
    const CGFloat alone = a.contentView()->frame().size.height;
    // Gives the content heights of the listed documents, hidden tabs included. Closed ones are
    // left off the list, as they no longer share the strip.
    auto heights = [&](std::initializer_list<std::size_t> open) {
        std::vector<CGFloat> shown;
        for (std::size_t index : open) shown.push_back(documents[index]->window.contentView()->frame().size.height);
        return shown;
    };
    for (std::size_t index = 1; index < documents.size(); ++index) documents[index]->window.makeKeyAndOrderFront();
    // Measured from the last document, so that no strip height is written into the test.
    const CGFloat withStrip = documents.back()->window.contentView()->frame().size.height;
    EXPECT_LT(withStrip, alone);
    struct Step {
        const char* name;
        std::function<void()> act;
        std::initializer_list<std::size_t> open;
        CGFloat height;
    };
    // The steps build on one another, with A to D as 0 to 3: C closes, then A, then B. Only the
    // last step, which leaves D alone, expects the height without a strip.
    const Step steps[] = {
        {"as they joined", [] {}, {0, 1, 2, 3}, withStrip},
        {"the first selected", [&] { a.makeKeyAndOrderFront(); }, {0, 1, 2, 3}, withStrip},
        {"a tab that is not selected closed", [&] { documents[2]->window.close(); }, {0, 1, 3}, withStrip},
        {"the selected tab closed", [&] { a.close(); }, {1, 3}, withStrip},
        {"one tab left", [&] { documents[1]->window.close(); }, {3}, alone},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        // The expected list repeats one height for each open window, so a single tab that was not
        // laid out fails the step.
        EXPECT_EQ(heights(step.open), std::vector<CGFloat>(step.open.size(), step.height));
    }
    documents[3]->window.close();
}

TEST(NSWindowTabs, ATabMovesToAWindowOfItsOwnAndAllWindowsMergeBack)
{
    std::vector<std::string> log;
    // C differs from the others in frame, and later in tabbing mode, yet the merge has to take it
    // in.
    Document a(log, "A"), b(log, "B"), c(log, "C", CGRect(600, 100, 300, 200));
    a.window.makeKeyAndOrderFront();
    b.window.makeKeyAndOrderFront();

    b.window.moveTabToNewWindow();
    // A group of one counts as none: the list is empty, not a list holding the window itself.
    EXPECT_TRUE(a.window.tabbedWindows().empty());
    EXPECT_TRUE(b.window.tabbedWindows().empty());
    EXPECT_TRUE(a.window.isVisible());
    EXPECT_TRUE(b.window.isVisible());
    EXPECT_TRUE(b.window.isKeyWindow());
    EXPECT_NE(a.window.qtWidget()->window(), b.window.qtWidget()->window());

    // An automatic window shows on its own.
    c.window.setTabbingMode(NSWindow::TabbingMode::automatic);
    c.window.makeKeyAndOrderFront();
    EXPECT_TRUE(c.window.tabbedWindows().empty());

    auto mergeItem = std::make_shared<NSMenuItem>("Merge All Windows", "mergeAllWindows:");
    // The item is enabled while there are other windows to take in, and the same check turns false
    // after the merge.
    EXPECT_TRUE(a.window.validateMenuItem(*mergeItem));
    a.window.mergeAllWindows();
    // The window that was asked to merge keeps the first place and becomes key, although C was key
    // before.
    EXPECT_EQ(a.window.tabbedWindows(), (std::vector<NSWindow*>{&a.window, &b.window, &c.window}));
    EXPECT_TRUE(a.window.isVisible());
    EXPECT_TRUE(a.window.isKeyWindow());
    EXPECT_FALSE(a.window.validateMenuItem(*mergeItem)) << "nothing is left to merge";

    // A tab added before another.
    c.window.orderOut();
    // Ordering a tab out takes it from the group, and the others keep their order.
    EXPECT_EQ(a.window.tabbedWindows(), (std::vector<NSWindow*>{&a.window, &b.window}));
    // "below" places C just before B, so A, B becomes A, C, B; appending would have given A, B, C.
    b.window.addTabbedWindow(c.window, NSWindow::OrderingMode::below);
    EXPECT_EQ(a.window.tabbedWindows(), (std::vector<NSWindow*>{&a.window, &c.window, &b.window}));
    EXPECT_FALSE(c.window.qtWidget()->isVisible()) << "an added tab is not selected";
}

TEST(NSWindowTabs, TheStripTakesTheDarkOrLightOfTheSelectedTabsWindow)
{
    std::vector<std::string> log;
    Document a(log, "A"), b(log, "B");
    a.window.makeKeyAndOrderFront();
    b.window.makeKeyAndOrderFront();
    QTabBar* bar = tabBarOf(b.window);
    ASSERT_TRUE(bar && bar->isVisible());
    // B is the selected tab, so the strip has to change with this window's appearance while A's
    // stays as it is.
    b.window.setAppearance(NSAppearance::appearanceNamed(NSAppearanceNameDarkAqua));
    const QImage dark = testsupport::grabToArtifact(*bar, "window-tabs-dark.png");
    // Lightness runs from 0 to 255; below 100 counts as dark here.
    EXPECT_LT(bar->palette().color(QPalette::Window).lightness(), 100);
    // Both tabs read dark, the unselected one too; its face is a shade off the selected one's. Looked at where
    // neither title nor edge is drawn.
    auto face = [&](int index) {
        // The strip's coordinates are used as positions in the grabbed image, so the point lies
        // four pixels in from the tab's left edge, halfway down.
        const QRect tab = bar->tabRect(index);
        return dark.pixelColor(tab.left() + 4, tab.center().y());
    };
    // The comparison of the two faces means something only if index 1, B, is the selected tab.
    ASSERT_EQ(bar->currentIndex(), 1);
    EXPECT_LT(face(1).lightness(), 100);
    EXPECT_LT(face(0).lightness(), 100);
    EXPECT_NE(face(0), face(1));
    // A's window follows the application, which is light.
    a.window.makeKeyAndOrderFront();
    // The image is not used; the grab makes the strip paint once more before its palette is read.
    bar->grab();
    // The whole palette is compared with the one the application gives this widget, so no dark
    // colour may be left behind.
    EXPECT_EQ(bar->palette(), QApplication::palette(bar));
}

TEST(NSWindowTabs, ADisallowedWindowNeverJoins)
{
    std::vector<std::string> log;
    Document a(log, "A"), alone(log, "Alone");
    alone.window.setTabbingMode(NSWindow::TabbingMode::disallowed);
    a.window.makeKeyAndOrderFront();
    alone.window.makeKeyAndOrderFront();
    EXPECT_TRUE(a.window.tabbedWindows().empty());
    // An explicit request is turned down as well, and so is a merge asked from either side below.
    a.window.addTabbedWindow(alone.window, NSWindow::OrderingMode::above);
    EXPECT_TRUE(a.window.tabbedWindows().empty());
    a.window.mergeAllWindows();
    EXPECT_TRUE(a.window.tabbedWindows().empty());
    alone.window.mergeAllWindows();
    EXPECT_TRUE(alone.window.tabbedWindows().empty());
    // Its widget is still its own top level, so no shared frame was put around it.
    EXPECT_EQ(alone.window.qtWidget()->window(), alone.window.qtWidget());

    // Nor does a preferred window of another identifier.
    Document other(log, "Other");
    // Like A, this window prefers tabs and is shown, so the identifier alone keeps the two apart.
    other.window.setTabbingIdentifier("inspector");
    other.window.makeKeyAndOrderFront();
    EXPECT_TRUE(other.window.tabbedWindows().empty());
}

TEST(NSWindowTabs, TheWindowMenuGetsTheTabItemsOnceEnabledWhileThereAreTabs)
{
    auto menu = std::make_shared<NSMenu>("Window");
    menu->addItem(std::make_shared<NSMenuItem>("Minimize", "performMiniaturize:", "m"));
    menu->addItem(NSMenuItem::separatorItem());
    menu->addItem(std::make_shared<NSMenuItem>("Bring All to Front", "arrangeInFront:"));
    // The application object is shared with other tests in the process, so its menu is kept and
    // put back at the end.
    auto saved = NSApplication::shared().windowsMenu();
    NSApplication::shared().setWindowsMenu(menu);
    // Setting the same menu a second time must insert nothing: each tab item appears once in the
    // list below.
    NSApplication::shared().setWindowsMenu(menu);
    std::vector<std::string> titles;
    for (const auto& item : menu->items()) titles.push_back(item->isSeparatorItem() ? "---" : item->title());
    EXPECT_EQ(titles, (std::vector<std::string>{"Minimize", "---", "Show Previous Tab", "Show Next Tab",
                                                "Move Tab to New Window", "Merge All Windows", "---",
                                                "Bring All to Front"}));

    std::vector<std::string> log;
    Document a(log, "A"), b(log, "B");
    a.window.makeKeyAndOrderFront();
    // Index 3 is "Show Next Tab" and index 4 "Move Tab to New Window", as the list above has them.
    const auto& next = *menu->items()[3];
    EXPECT_FALSE(a.window.validateMenuItem(next)) << "no tabs";
    b.window.makeKeyAndOrderFront();
    EXPECT_TRUE(b.window.validateMenuItem(next));
    EXPECT_TRUE(b.window.validateMenuItem(*menu->items()[4]));
    NSApplication::shared().setWindowsMenu(saved);
}

// Control-Tab and Control-Shift-Tab, pressed as on a keyboard, show the next and the previous tab; the Window
// menu lists the shown windows, the key one checked, and choosing one brings it forward.
TEST(NSWindowTabs, ControlTabMovesBetweenTabsAndTheWindowMenuListsTheWindows)
{
    using M = NSEvent::ModifierFlags;
    auto menu = std::make_shared<NSMenu>("Window");
    menu->addItem(std::make_shared<NSMenuItem>("Bring All to Front", "arrangeInFront:"));
    auto bar = std::make_shared<NSMenu>();
    auto holder = std::make_shared<NSMenuItem>();
    // In AppKit key equivalents are looked up from the main menu, so the Window menu hangs from a
    // bar instead of standing alone.
    holder->setSubmenu(menu);
    bar->addItem(holder);
    auto savedMenu = NSApplication::shared().windowsMenu();
    auto savedBar = NSApplication::shared().mainMenu();
    NSApplication::shared().setWindowsMenu(menu);
    NSApplication::shared().setMainMenu(bar);
    // The tab items go in before the menu's one item, so the previous-tab item is at 0 and the
    // next-tab item at 1.
    const auto& previous = *menu->items()[0];
    const auto& next = *menu->items()[1];
    EXPECT_EQ(previous.keyEquivalent(), "\t");
    // The command flag stands for what the key presses below give as Qt::ControlModifier.
    EXPECT_EQ(previous.keyEquivalentModifierMask(), M::command | M::shift);
    EXPECT_EQ(next.keyEquivalent(), "\t");
    EXPECT_EQ(next.keyEquivalentModifierMask(), M::command);

    std::vector<std::string> log;
    Document a(log, "A"), b(log, "B"), alone(log, "Alone");
    alone.window.setTabbingMode(NSWindow::TabbingMode::disallowed);
    for (Document* document : {&a, &b, &alone}) document->window.makeKeyAndOrderFront();
    // The disallowed window was shown last and is key, so B has to be brought forward again before
    // the keys are pressed.
    b.window.makeKeyAndOrderFront();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(b.window.qtWidget()->window()));
    ASSERT_EQ(a.window.tabbedWindows().size(), 2u);
    ASSERT_TRUE(b.window.makeFirstResponder(b.field));

    QTest::keyClick(b.field, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(a.window.isKeyWindow()) << "round the end";
    // Qt reports Tab with Shift as Key_Backtab and keeps the shift modifier. From A, the first
    // tab, previous wraps to B.
    QTest::keyClick(a.field, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(b.window.isKeyWindow());

    // Updates the menu before reading it, then picks the window entries out by their action and
    // marks a checked one with " ✓".
    auto windowItems = [&] {
        menu->update();
        std::vector<std::string> items;
        for (const auto& item : menu->items())
            if (item->action() == Selector("makeKeyAndOrderFront:"))
                items.push_back(item->title() + (item->state() == NSControlStateValueOn ? " ✓" : ""));
        return items;
    };
    EXPECT_EQ(windowItems(), (std::vector<std::string>{"A.xib", "B.xib ✓", "Alone.xib"}));
    // The three window entries end the menu, so the fourth item from the end is the separator
    // before them.
    EXPECT_TRUE(menu->items()[menu->items().size() - 4]->isSeparatorItem());
    // The last item is "Alone.xib", a window outside the tab group.
    menu->performActionForItemAtIndex(menu->numberOfItems() - 1);
    EXPECT_TRUE(alone.window.isKeyWindow());
    EXPECT_EQ(windowItems(), (std::vector<std::string>{"A.xib", "B.xib", "Alone.xib ✓"}));
    // A window that goes leaves the menu.
    alone.window.close();
    // Neither entry is checked: closing the key window has not made another one key.
    EXPECT_EQ(windowItems(), (std::vector<std::string>{"A.xib", "B.xib"}));

    NSApplication::shared().setMainMenu(savedBar);
    NSApplication::shared().setWindowsMenu(savedMenu);
}

// A tab group's frame is never smaller than the largest of its windows' smallest sizes.
TEST(NSWindowTabs, TheFrameKeepsTheLargestMinimumOfItsWindows)
{
    std::vector<std::string> log;
    Document a(log, "A"), b(log, "B");
    // B alone has constraints, asking for at least 360 by 250. A asks for nothing, so a minimum
    // seen while A is selected must come from B.
    NSView* content = b.window.contentView();
    auto* wide = new NSView();
    // Otherwise the view's own frame would be turned into constraints that fight the ones below.
    wide->setTranslatesAutoresizingMaskIntoConstraints(false);
    content->addSubview(wide);
    NSLayoutConstraint::activateConstraints({
        wide->leadingAnchor().constraintEqualToAnchor(content->leadingAnchor()),
        wide->trailingAnchor().constraintEqualToAnchor(content->trailingAnchor()),
        wide->topAnchor().constraintEqualToAnchor(content->topAnchor()),
        wide->bottomAnchor().constraintEqualToAnchor(content->bottomAnchor()),
        wide->widthAnchor().constraintGreaterThanOrEqualToConstant(360),
        wide->heightAnchor().constraintGreaterThanOrEqualToConstant(250),
    });
    a.window.makeKeyAndOrderFront();
    b.window.makeKeyAndOrderFront();
    ASSERT_EQ(a.window.tabbedWindows().size(), 2u);
    QWidget* frame = a.window.qtWidget()->window();
    // Below the minimum in both directions, so the request has to be raised; the strip's height
    // comes on top of the content's 250.
    frame->resize(100, 100);
    EXPECT_EQ(b.window.contentView()->frame().size, CGSize(360, 250));
    // Selecting A involves no resize call, so its content takes the size the frame already has.
    a.window.makeKeyAndOrderFront();
    EXPECT_EQ(a.window.contentView()->frame().size, CGSize(360, 250)) << "the tab that asks for less has the frame's size";
}

TEST(NSWindowTabs, ManyTabsKeepAReadableWidthAndTheStripScrollsToTheSelectedOne)
{
    std::vector<std::string> log;
    std::vector<std::unique_ptr<Document>> documents;
    for (int i = 0; i < 10; ++i) {
        documents.push_back(std::make_unique<Document>(log, "Storyboard" + std::to_string(i), CGRect(100, 100, 700, 300)));
        // Replaces the title the constructor set. Ten titles of this length need more room than a
        // window 700 wide gives them.
        documents.back()->window.setTitle("Storyboard" + std::to_string(i) + ".storyboard");
        documents.back()->window.makeKeyAndOrderFront();
    }
    NSWindow& last = documents.back()->window;
    ASSERT_EQ(last.tabbedWindows().size(), 10u);
    QTabBar* bar = tabBarOf(last);
    ASSERT_TRUE(bar && bar->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(bar->window()));
    // Counted in average characters of the strip's own font, so the limit follows the font in use.
    const int readable = 12 * bar->fontMetrics().averageCharWidth();
    // Qt's scroll buttons, shown once the tabs no longer fit at their least width.
    std::vector<QWidget*> scrollButtons;
    // The object names Qt gives a tab bar's scroll buttons. A missing or hidden one is not
    // collected, and the count below then fails.
    for (const char* name : {"ScrollLeftButton", "ScrollRightButton"})
        if (auto* button = bar->findChild<QWidget*>(name); button && button->isVisible()) scrollButtons.push_back(button);
    EXPECT_EQ(scrollButtons.size(), 2u) << "the strip scrolls";

    struct Case {
        const char* name;
        int selected;
    };
    // The first and the last tab cannot both be in sight, as ten do not fit, so going from 9 to 0
    // forces the strip to scroll.
    for (const Case& c : {Case{"the last tab, selected as it opened", 9}, Case{"the first tab", 0}, Case{"one in the middle", 5}}) {
        SCOPED_TRACE(c.name);
        documents[std::size_t(c.selected)]->window.makeKeyAndOrderFront();
        ASSERT_EQ(bar->currentIndex(), c.selected);
        for (int i = 0; i < bar->count(); ++i) EXPECT_GE(bar->tabRect(i).width(), readable) << "tab " << i;
        // The selected tab is in sight, clear of the scroll buttons.
        const QRect selected = bar->tabRect(c.selected);
        // contains() asks for the whole rectangle, so a tab cut off at an edge fails; the message
        // gives its left and right.
        EXPECT_TRUE(bar->rect().contains(selected)) << selected.left() << ".." << selected.right();
        for (QWidget* button : scrollButtons) EXPECT_FALSE(button->geometry().intersects(selected));
    }
    testsupport::grabToArtifact(*bar->window(), "window-tabs-ten.png");
}

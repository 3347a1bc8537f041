/*
 * Binds closures to buttons, gesture recognizers, menu items and toolbar items, fires them with
 * simulated clicks, triggered actions or direct calls, and counts the runs. The fixture shows a
 * window first so that simulated clicks reach the views in it. Views added to the content view are
 * owned by it, while recognizers and menu items are held by shared pointers. Covered are
 * rebinding, foreign senders, weakly held targets, adding to a menu and detaching a recognizer.
 */
#include "vynUIExtensions/Common/ClosureActions.h"

#include "AppKitQt/NSButton.h"
#include "AppKitQt/NSWindow.h"

#include <QAction>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace qo;

namespace {

// One kind of sender in a shown window: how to bind a closure to it and how a real event fires it.
struct SenderKind {
    std::string name;
    std::function<void(ActionHandler)> bind;
    std::function<void()> fire;
    // Performs the sender's action with a different object as its sender, which must not run the
    // closure.
    std::function<void(NSObject& foreign)> sendFrom;
};

class ClosureActions : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.makeKeyAndOrderFront();
        // A fatal failure here makes the test framework skip the test body, so no click is sent to
        // a window that is not on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.qtWidget()));
    }
    void TearDown() override { window.close(); }

    NSWindow window{CGRect(100, 100, 300, 200), NSWindow::StyleMask::titled};
};

}  // namespace

TEST_F(ClosureActions, EachKindRunsTheLastClosureBoundForItsOwnEventsOnly)
{
    // Made without target and action, so what the checks at the end find there was set by the
    // binding.
    auto* button = NSButton::buttonWithTitle("OK", nullptr, std::nullopt);
    button->setFrameOrigin({10, 10});
    auto* clickable = new NSView(CGRect(120, 10, 60, 40));
    window.contentView()->addSubview(button);
    window.contentView()->addSubview(clickable);
    auto recognizer = std::make_shared<NSClickGestureRecognizer>();
    clickable->addGestureRecognizer(recognizer);
    auto menuItem = std::make_shared<NSMenuItem>("Open");
    NSToolbarItem toolbarItem("open");

    NSGestureRecognizer* received = nullptr;
    SenderKind kinds[] = {
        {"control", [&](ActionHandler h) { setHandler(*button, std::move(h)); },
         [&] { QTest::mouseClick(button, Qt::LeftButton); },
         [&](NSObject& foreign) { button->tryToPerform(appActionHandler, &foreign); }},
        {"recognizer",
         [&](ActionHandler h) {
             // An empty handler has to be passed on as an empty GestureHandler. Wrapped in the
             // lambda it would become a non-empty function, which would replace the earlier
             // closure and throw on calling the empty h.
             setHandler(*recognizer, h ? GestureHandler([&received, h](NSGestureRecognizer& sender) {
                 received = &sender;
                 h();
             })
                                       : GestureHandler());
         },
         [&] { QTest::mouseClick(clickable, Qt::LeftButton); },
         [&](NSObject& foreign) { recognizer->tryToPerform(appHandleGesture, &foreign); }},
        {"menu item", [&](ActionHandler h) { setHandler(*menuItem, std::move(h)); },
         [&] { menuItem->qtAction()->trigger(); },
         [&](NSObject& foreign) { menuItem->tryToPerform(brindelActionHandler, &foreign); }},
        {"toolbar item", [&](ActionHandler h) { setHandler(toolbarItem, std::move(h)); },
         [&] { toolbarItem.sendAction(); },
         [&](NSObject& foreign) { toolbarItem.tryToPerform(brindelActionHandler, &foreign); }},
    };
    for (const SenderKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        int first = 0, second = 0;
        // Two bindings before one event: the second replaces the first, leaving the counts at 0
        // and 1.
        kind.bind([&] { ++first; });
        kind.bind([&] { ++second; });
        kind.fire();
        EXPECT_EQ(first, 0);
        EXPECT_EQ(second, 1);
        // No closure: target and action are set again and the earlier closure stays.
        kind.bind(nullptr);
        kind.fire();
        EXPECT_EQ(second, 2);
        NSObject foreign;
        // The action matches but the sender is a stranger, so the count stays at 2.
        kind.sendFrom(foreign);
        EXPECT_EQ(second, 2);
        // The counters end with this iteration while the senders live on, so a closure that
        // touches nothing replaces the one referring to them. An empty closure would not do, since
        // it keeps the one bound before.
        kind.bind([] {});
    }
    EXPECT_EQ(received, recognizer.get());
    EXPECT_EQ(button->target(), button);
    EXPECT_EQ(button->action(), appActionHandler);
    EXPECT_EQ(menuItem->target(), menuItem.get());
}

// A loader called in place, as a stored closure is, keeps no shared target alive between calls.
TEST_F(ClosureActions, ALoadedSharedTargetIsNotKeptAfterTheCall)
{
    auto model = std::make_shared<std::string>("model");
    auto load = closure_detail::weakly(model);
    // The pointer returned by the loader is a temporary that ends with this statement, so the
    // local variable is the sole owner again before the reset.
    EXPECT_EQ(*load(), "model");
    model.reset();
    EXPECT_EQ(load(), nullptr);
}

TEST_F(ClosureActions, AReleasedTargetRunsNothing)
{
    auto* button = NSButton::buttonWithTitle("OK", nullptr, std::nullopt);
    window.contentView()->addSubview(button);
    auto* owner = new NSView;
    window.contentView()->addSubview(owner);
    auto model = std::make_shared<std::string>("model");
    auto recognizer = std::make_shared<NSClickGestureRecognizer>();

    int runs = 0;
    // The comparison is evaluated before the addition, so the count grows by 1 if the target is
    // the very view that was bound and by 0 otherwise. The view is held through a raw pointer
    // form, the string below through the shared pointer form.
    setHandler(*button, owner, [&](NSView& target) { runs += &target == owner; });
    std::string seen;
    NSGestureRecognizer* sender = nullptr;
    setGestureHandler(*recognizer, model, [&](std::string& target, NSGestureRecognizer& from) {
        seen = target;
        sender = &from;
    });
    QTest::mouseClick(button, Qt::LeftButton);
    invokeHandler(*recognizer);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(seen, "model");
    EXPECT_EQ(sender, recognizer.get());

    // Removing the view hands its ownership back, so releasing and deleting it here ends its life
    // before the next click.
    delete owner->removeFromSuperview().release();
    model.reset();
    // Emptied so that a handler run after the reset would leave a trace in it.
    seen.clear();
    QTest::mouseClick(button, Qt::LeftButton);
    invokeHandler(*recognizer);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(seen, "");

    // Without a closure invoking does nothing.
    NSClickGestureRecognizer unbound;
    invokeHandler(unbound);
}

TEST_F(ClosureActions, MenuAndToolbarItemsShareTheSelectorNotTheClosures)
{
    // Made with an empty closure; the counting one is bound below.
    auto menuItem = makeMenuItem("Open", "o", NSEvent::ModifierFlags::command | NSEvent::ModifierFlags::shift, {});
    NSToolbarItem toolbarItem("open");
    int menuRuns = 0, toolbarRuns = 0;
    setHandler(*menuItem, [&] { ++menuRuns; });
    setHandler(toolbarItem, [&] { ++toolbarRuns; });
    EXPECT_EQ(menuItem->action(), toolbarItem.action());
    EXPECT_EQ(menuItem->keyEquivalentModifierMask(), NSEvent::ModifierFlags::command | NSEvent::ModifierFlags::shift);

    // Both kinds answer to one selector, so either can be performed with the other as sender. The
    // sender check keeps both counts at 0.
    toolbarItem.tryToPerform(brindelActionHandler, menuItem.get());
    menuItem->tryToPerform(brindelActionHandler, &toolbarItem);
    EXPECT_EQ(menuRuns + toolbarRuns, 0);
    toolbarItem.sendAction();
    menuItem->qtAction()->trigger();
    EXPECT_EQ(menuRuns, 1);
    EXPECT_EQ(toolbarRuns, 1);
}

TEST_F(ClosureActions, AnAddedMenuItemKeepsItsMaskAndComesLast)
{
    NSMenu menu("File");
    menu.addItem(std::make_shared<NSMenuItem>("New"));
    int closes = 0;
    // Passing no mask leaves the item's own one in place, hence the command modifier expected
    // below.
    auto item = addItem(menu, "Close", "w", std::nullopt, [&] { ++closes; });
    EXPECT_EQ(menu.items().back(), item);
    EXPECT_EQ(menu.numberOfItems(), 2);
    EXPECT_EQ(item->title(), "Close");
    EXPECT_EQ(item->keyEquivalent(), "w");
    EXPECT_EQ(item->keyEquivalentModifierMask(), NSEvent::ModifierFlags::command);
    item->qtAction()->trigger();
    EXPECT_EQ(closes, 1);

    // A given mask replaces the item's own instead of adding to it: option alone, without command.
    auto optioned = addItem(menu, "Close All", "w", NSEvent::ModifierFlags::option, [] {});
    EXPECT_EQ(optioned->keyEquivalentModifierMask(), NSEvent::ModifierFlags::option);
}

TEST_F(ClosureActions, RecognizersAreMadeBoundAndLeaveTheirView)
{
    auto* clickable = new NSView(CGRect(10, 10, 60, 40));
    window.contentView()->addSubview(clickable);
    int clicks = 0;
    auto recognizer = makeGestureRecognizer<NSClickGestureRecognizer>([&](NSGestureRecognizer&) { ++clicks; });
    clickable->addGestureRecognizer(recognizer);
    QTest::mouseClick(clickable, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    // Detaching clears both sides of the link, the recognizer's view and the view's list. The
    // shared pointer held here keeps the recognizer alive for the checks.
    removeFromView(*recognizer);
    EXPECT_EQ(recognizer->view(), nullptr);
    EXPECT_TRUE(clickable->gestureRecognizers().empty());
    QTest::mouseClick(clickable, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

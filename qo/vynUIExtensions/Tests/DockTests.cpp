/*
 * Checks how the Dock icon is shown or hidden and how the menu bar is refreshed, working on the
 * shared application object. An icon change is read back as an activation policy, or as the
 * recorded arguments of a process transform call whose status the test chooses. Refreshes run
 * later on the main queue, so those tests turn the event loop with qWaitFor and count activations
 * from a baseline taken at the start. The tests put shared state such as the main menu and the
 * recorded status back when they finish.
 */
#include "vynUIExtensions/AppKit/Application/NSApplication+Dock.h"

#include "AppKit/ProcessTransform.h"
#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSMenu.h"
#include "AppKitQt/NSRunningApplication.h"
#include "AppKitQt/NSWindow.h"
#include "Dispatch/DispatchQueue.h"

#include <QElapsedTimer>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace qo;
using Dock = NSApplicationDock;

TEST(Dock, MethodsComeOnlyFromTheirRawValues)
{
    EXPECT_EQ(Dock::updateMethodFromRawValue(1), Dock::AppIconDockVisibilityUpdateMethod::appKit);
    EXPECT_EQ(Dock::refreshMethodFromRawValue(0), Dock::MenuBarVisibiityRefreshMenthod::viaMenuVisibilityToggle);
    // Both enumerations turn down -1 and 2, giving no value instead of a cast to a case that does
    // not exist.
    for (int raw : {-1, 2})
        EXPECT_TRUE(!Dock::updateMethodFromRawValue(raw) && !Dock::refreshMethodFromRawValue(raw)) << raw;
}

TEST(Dock, IconVisibilityByActivationPolicyOrProcessTransform)
{
    auto& application = NSApplication::shared();
    using Policy = NSApplication::ActivationPolicy;
    // Hiding comes first, so the shared application ends as a regular one for the tests that
    // follow.
    EXPECT_TRUE(Dock::setIconVisible(false, Dock::AppIconDockVisibilityUpdateMethod::appKit));
    EXPECT_EQ(application.activationPolicy(), Policy::accessory);
    EXPECT_TRUE(Dock::setIconVisible(true, Dock::AppIconDockVisibilityUpdateMethod::appKit));
    EXPECT_EQ(application.activationPolicy(), Policy::regular);

    // Visible asks for transform 1 and hidden for transform 4. The status decides only the answer:
    // with -50 the same call is still made, but setIconVisible returns false.
    struct Case {
        bool visible;
        OSStatus status;
        std::uint32_t transform;
        bool accepted;
    } cases[] = {{true, 0, 1, true}, {false, 0, 4, true}, {true, -50, 1, false}, {false, -50, 4, false}};
    for (const Case& c : cases) {
        // Clears the last call, so a round that made none fails at the assertion instead of
        // passing on the previous round's record.
        ProcessTransformStandIn::reset();
        ProcessTransformStandIn::setStatus(c.status);
        EXPECT_EQ(Dock::setIconVisible(c.visible, Dock::AppIconDockVisibilityUpdateMethod::carbon), c.accepted);
        auto call = ProcessTransformStandIn::lastCall();
        ASSERT_TRUE(call);
        EXPECT_EQ(call->process.highLongOfPSN, 0u);
        EXPECT_EQ(call->process.lowLongOfPSN, 2u);
        EXPECT_EQ(call->transformState, c.transform);
    }
    ProcessTransformStandIn::reset();
}

TEST(Dock, MenuVisibilityToggleHidesTheBarThenRestoresItAndActivates)
{
    NSWindow window(CGRect(0, 0, 200, 100), NSWindow::StyleMask::titled);
    // A main menu with one submenu gives the key window a QMenuBar, so the toggle can be followed
    // in the widget tree as well as through menuBarVisible().
    auto mainMenu = std::make_shared<NSMenu>();
    auto edit = std::make_shared<NSMenuItem>();
    edit->setSubmenu(std::make_shared<NSMenu>("Edit"));
    mainMenu->addItem(edit);
    NSApplication::shared().setMainMenu(mainMenu);
    window.makeKeyAndOrderFront();
    QWidget* host = window.qtWidget();
    ASSERT_NE(host->findChild<QMenuBar*>(), nullptr);
    auto current = NSRunningApplication::currentApplication();
    int activations = current->activationCount();

    // A probe queued after each request sees what the request's first step left, and looks again 0.1 s
    // later, just after that request's second step.
    std::vector<bool> visibility;
    std::vector<int> activated;
    // The delayed second look calls the probe by reference and writes to this test's locals, so
    // all four looks must be over before the test returns.
    std::function<void(bool)> probe = [&](bool again) {
        visibility.push_back(NSMenu::menuBarVisible());
        activated.push_back(current->activationCount() - activations);
        if (again) DispatchQueue::main().asyncAfter(DispatchTime::now() + 0.1, [&] { probe(false); });
    };
    QElapsedTimer clock;
    clock.start();
    Dock::refreshMenuBar(Dock::MenuBarVisibiityRefreshMenthod::viaMenuVisibilityToggle);
    DispatchQueue::main().async([&] { probe(true); });
    Dock::refreshMenuBar(Dock::MenuBarVisibiityRefreshMenthod::viaMenuVisibilityToggle);
    DispatchQueue::main().async([&] { probe(true); });
    // Nothing happens before the main queue runs.
    EXPECT_TRUE(NSMenu::menuBarVisible());
    // Two looks mean that both requests have hidden the bar and neither has restored it yet, which
    // is the moment to find the QMenuBar gone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return visibility.size() == 2; }, 1000));
    EXPECT_EQ(host->findChild<QMenuBar*>(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return visibility.size() == 4; }, 2000));
    EXPECT_GE(clock.elapsed(), 100);
    // The main queue runs hide, look, hide, look, and about 0.1 s later restore, look, restore,
    // look. Each restore also activates once, so the counts read 0, 0, 1, 2.
    EXPECT_EQ(visibility, (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(activated, (std::vector<int>{0, 0, 1, 2}));
    EXPECT_NE(host->findChild<QMenuBar*>(), nullptr);
    EXPECT_EQ(current->lastActivationOptions(), 3u);
    NSApplication::shared().setMainMenu(nullptr);
    window.close();
}

TEST(Dock, SystemActivationWithoutDockOrFinderStillReactivates)
{
    NSWindow window(CGRect(0, 0, 200, 100), NSWindow::StyleMask::titled);
    window.makeKeyAndOrderFront();
    auto current = NSRunningApplication::currentApplication();
    int activations = current->activationCount();
    QElapsedTimer clock;
    clock.start();
    Dock::refreshMenuBar(Dock::MenuBarVisibiityRefreshMenthod::viaSystemAppActivation);
    // Waits for any rise in the count; the equality below then shows that it rose by exactly one,
    // no sooner than 100 ms after the request.
    ASSERT_TRUE(QTest::qWaitFor([&] { return current->activationCount() > activations; }, 2000));
    EXPECT_GE(clock.elapsed(), 100);
    EXPECT_EQ(current->activationCount(), activations + 1);
    EXPECT_EQ(current->lastActivationOptions(), 3u);
    EXPECT_TRUE(NSMenu::menuBarVisible());
    window.close();
}

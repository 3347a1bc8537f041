/*
 * Checks that looking up running applications finds the current process alone, that activating it
 * brings the key window forward, and that a process transform call returns the status set for it
 * and records its arguments. The lookup depends on a bundle identifier set for the test's scope,
 * the activation on windows that the platform really makes active, and the transform on shared
 * state that is reset before and after use.
 */
#include "AppKitQt/NSRunningApplication.h"

#include "AppKit/ProcessTransform.h"
#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSWindow.h"

#include "ScopedMainBundle.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

TEST(NSRunningApplication, OnlyTheCurrentApplicationIsFound)
{
    // Gives the process a known identifier until the end of the test; it has to be in place before
    // the lookups.
    const ScopedMainBundle bundle(std::vector<std::pair<std::string, std::string>>{{"CFBundleIdentifier", "org.example.running-tests"}});
    auto current = NSRunningApplication::currentApplication();
    EXPECT_EQ(NSRunningApplication::currentApplication(), current);
    EXPECT_EQ(current->processIdentifier(), ::getpid());
    EXPECT_EQ(current->bundleIdentifier(), "org.example.running-tests");
    // One of these is a beginning of the current identifier, so a lookup that matched prefixes
    // would fail here.
    for (const char* other : {"com.apple.dock", "com.apple.finder", "org.example.running", ""})
        EXPECT_TRUE(NSRunningApplication::runningApplicationsWithBundleIdentifier(other).empty()) << other;
    const auto found = NSRunningApplication::runningApplicationsWithBundleIdentifier("org.example.running-tests");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.front(), current);
}

TEST(NSRunningApplication, ActivationRaisesTheKeyWindow)
{
    auto current = NSRunningApplication::currentApplication();
    NSWindow back(CGRect(0, 0, 200, 100), NSWindow::StyleMask::titled);
    NSWindow front(CGRect(50, 50, 200, 100), NSWindow::StyleMask::titled);
    back.makeKeyAndOrderFront();
    front.makeKeyAndOrderFront();
    ASSERT_TRUE(QTest::qWaitForWindowActive(front.qtWidget()));
    back.makeKeyAndOrderFront();
    ASSERT_EQ(NSApplication::shared().keyWindow(), &back);
    // Activated through Qt and not through makeKeyAndOrderFront, so front is the active window
    // while back was the last one made key. The activation below then has something to change.
    front.qtWidget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(front.qtWidget()));

    // The application object is shared within the process, so the count may already be above 0 and
    // the test compares the difference.
    int before = current->activationCount();
    EXPECT_TRUE(current->activateWithOptions(NSApplicationActivateAllWindows | NSApplicationActivateIgnoringOtherApps));
    EXPECT_TRUE(QTest::qWaitForWindowActive(back.qtWidget()));
    // The two options are separate bits, 1 and 2, which together make 3.
    EXPECT_EQ(current->lastActivationOptions(), 3u);
    EXPECT_EQ(current->activationCount(), before + 1);
    back.close();
    front.close();
    // With no window shown the activation has nothing to raise.
    EXPECT_FALSE(current->activateWithOptions(0));
    // The options are recorded even when the activation reports failure.
    EXPECT_EQ(current->lastActivationOptions(), 0u);
}

TEST(ProcessTransform, AnswersTheStatusSetAndRemembersTheCall)
{
    // Clears a status or call that an earlier user of this shared state may have left.
    ProcessTransformStandIn::reset();
    ProcessSerialNumber current{0, kCurrentProcess};
    EXPECT_EQ(TransformProcessType(&current, kProcessTransformToUIElementApplication), 0);
    auto call = ProcessTransformStandIn::lastCall();
    ASSERT_TRUE(call);
    EXPECT_EQ(call->process.lowLongOfPSN, kCurrentProcess);
    EXPECT_EQ(call->transformState, 4u);
    ProcessTransformStandIn::setStatus(-50);
    EXPECT_EQ(TransformProcessType(&current, kProcessTransformToForegroundApplication), -50);
    // A null process gets the set status as well and is not dereferenced.
    EXPECT_EQ(TransformProcessType(nullptr, kProcessTransformToForegroundApplication), -50);
    EXPECT_EQ(ProcessTransformStandIn::lastCall()->transformState, 1u);
    // Keeps the -50 from reaching a later test.
    ProcessTransformStandIn::reset();
}

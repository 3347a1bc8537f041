#pragma once
// What the window tests share: the running application, user defaults in memory with tracking on, views found
// by their accessibility identifier, grabs saved for a reviewer and the "screen" events a window sends.
#include "OndrixAppUI/Application.h"

#include "TestLogCapture.h"

#include "OndrixApp/Settings/Persisted/AnalyticsSettings.h"

#include "AppKitQt/NSView.h"
#include "AppKitQt/NSWindow.h"
#include "Foundation/NSUserDefaults.h"
#include "TestSupportGui/Grabs.h"
#include "vynTypes/AppId.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ondrix::test {

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        NSApplication::sharedApplication<Application>();
        NSUserDefaults::setStandard(std::make_shared<NSUserDefaults>(std::nullopt));
        qo::AppId::setOverridePrefix("qor");
        AnalyticsSettings().setTrackingEnabled(true);
    }
    void TearDown() override { qo::AppId::setOverridePrefix(std::nullopt); }

    static void show(NSWindow& window)
    {
        window.makeKeyAndOrderFront();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.qtWidget()));
    }

    // The "screen" events among the lines captured.
    static std::vector<std::string> screenEvents(const TestLogCapture& capture)
    {
        std::vector<std::string> events;
        for (const auto& message : capture.messages("App"))
            if (message.starts_with("Will collect: action=screen")) events.push_back(message);
        return events;
    }
};

// The first view of the subtree, the root included, with the identifier.
template <class V = NSView>
V* viewWithID(NSView& root, const std::string& identifier)
{
    if (root.accessibilityIdentifier() == identifier) return dynamic_cast<V*>(&root);
    for (NSView* view : qo::allSubviews(root))
        if (view->accessibilityIdentifier() == identifier) return dynamic_cast<V*>(view);
    return nullptr;
}

inline QImage grabToArtifact(NSView& view, const std::string& fileName)
{
    return testsupport::grabToArtifact(view, fileName, QImage::Format_RGB32);
}

}  // namespace ondrix::test

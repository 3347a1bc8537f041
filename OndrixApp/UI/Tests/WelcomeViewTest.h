#pragma once
// A shown window for the views of the welcome window, in the light appearance unless a test changes it.
#include "TestApplication.h"

#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUI/Extensions/LayoutConstraintHolders.h"
#include "vynUIReusable/AppKit/Ladder/StandaloneViewHolder.h"

#include "AppKit/NSAppearance.h"
#include "AppKitQt/NSWindow.h"
#include "TestSupportGui/Grabs.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace ondrix {
// The views' tests grab through the shared helper.
using testsupport::grabToArtifact;
}  // namespace ondrix

namespace ondrix::test {

class WelcomeViewTest : public ::testing::Test {
protected:
    explicit WelcomeViewTest(CGSize contentSize = {320, 472}) : window(CGRect(CGPoint(100, 100), contentSize), NSWindow::StyleMask::titled) {}

    void SetUp() override
    {
        window.setAppearance(NSAppearance::appearanceNamed(NSAppearanceNameAqua));
        window.makeKeyAndOrderFront();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.qtWidget()));
    }
    void TearDown() override { window.close(); }

    NSView& content() { return *window.contentView(); }

    // The view fills the window's content, which owns it.
    template <class V>
    V& fill(std::unique_ptr<V> view)
    {
        V& placed = *view;
        content().addSubview(view.release());
        qo::activate(qo::LayoutConstraintPin().edges({&placed}));
        content().layoutSubtreeIfNeeded();
        return placed;
    }

    // A point of the view in the content's Qt coordinates, y down.
    QPoint inContent(NSView& view, CGPoint point)
    {
        const CGPoint shown = view.convertPointToView(point, &content());
        const CGFloat y = content().isFlipped() ? shown.y : content().bounds().size.height - shown.y;
        return QPoint(int(shown.x), int(y));
    }

    // Made before the window, which needs it.
    Application& app = application();
    NSWindow window;
};

}  // namespace ondrix::test

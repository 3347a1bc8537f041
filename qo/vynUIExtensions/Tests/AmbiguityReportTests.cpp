/*
 * Exercises the delayed report of ambiguous layouts: a tree with a sized but unplaced subview is
 * handed to the check, the main loop runs for a while, and the recorded log lines and the captured
 * standard output are compared with what is expected. The records, the release switch and the main
 * queue are shared by the whole process, so the fixture puts them in a known state before a test
 * starts.
 */
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"

#include "../../vynRuntime/Tests/RecordingLogger.h"

#include "Dispatch/MainLoop.h"
#include "Foundation/NSClassRegistry.h"
#include "vynTypes/BuildInfo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

using namespace qo;
using qo::testing::RecordingLogger;

namespace {

// Stands for the text system's insertion point, whose layout is open by design.
class CaretView : public NSView {
public:
    using NSView::NSView;
};

class AmbiguityReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The registered name is what sets this class apart from a plain view in these tests.
        NSClassRegistry::registerName(typeid(CaretView), "NSTextInsertionIndicator");
        BuildInfo::setRelease(false);
        // Draining comes before clearing, so that what already queued work logs is wiped as well.
        MainLoop::drain();
        RecordingLogger::clear();
    }
    void TearDown() override { BuildInfo::setRelease(false); }

    // A subview with a size but no place: its origin is open.
    template <class View = NSView>
    View* addAmbiguousSubview(NSView& root)
    {
        auto* view = new View(CGRect(0, 0, 10, 10));
        // The root owns the view from here on; the returned pointer is valid as long as the root
        // keeps it.
        root.addSubview(view);
        usingAutoLayout(*view);
        root.addConstraint(view->widthAnchor().constraintEqualToConstant(40));
        root.addConstraint(view->heightAnchor().constraintEqualToConstant(20));
        return view;
    }

    // Runs the main queue for `wait`, capturing what it prints.
    static std::string printedWithin(std::chrono::milliseconds wait)
    {
        ::testing::internal::CaptureStdout();
        MainLoop::runFor(wait);
        return ::testing::internal::GetCapturedStdout();
    }
};

}  // namespace

TEST_F(AmbiguityReport, AnAmbiguousViewIsReportedHalfASecondLater)
{
    NSView root(CGRect(0, 0, 200, 100));
    auto* placed = new NSView(CGRect(0, 0, 10, 10));
    root.addSubview(placed);
    NSView* open = addAmbiguousSubview(root);
    open->setAccessibilityIdentifier("tabs");
    ASSERT_TRUE(open->hasAmbiguousLayout());
    EXPECT_EQ(ambiguousSubviews(root), std::vector<NSView*>{open});

    auto start = std::chrono::steady_clock::now();
    assertOnAmbiguityInSubviewsLayout(root);
    // The report is delayed, not merely queued, so nothing is ready to run yet.
    EXPECT_EQ(MainLoop::drain(), 0u);
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(MainLoop::runUntil([] { return !RecordingLogger::records().empty(); }));
    std::string printed = ::testing::internal::GetCapturedStdout();
    // The clock was read before the request, so the measured span can be longer than the delay but
    // not shorter.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));

    auto records = RecordingLogger::records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].name, "uiExtensions");
    EXPECT_EQ(records[0].level, LogLevel::warn);
    EXPECT_EQ(records[0].message, "Ambiguous layout detected:");
    EXPECT_NE(records[0].function.find("assertOnAmbiguityInSubviewsLayout"), std::string::npos) << records[0].function;
    // The identifier stands in braces after the description; a view without one gets no braces, as
    // the next test's expected text shows.
    EXPECT_EQ(printed, "- " + open->description() + " {tabs}\n" + open->autolayoutTrace() + "\n");
}

TEST_F(AmbiguityReport, TheTextSystemsOwnViewsAreLeftOut)
{
    NSView root(CGRect(0, 0, 200, 100));
    addAmbiguousSubview<CaretView>(root);
    assertOnAmbiguityInSubviewsLayout(root);
    // 700 ms outlasts the half second of delay, so an empty capture means no report and not one
    // still waiting.
    EXPECT_EQ(printedWithin(std::chrono::milliseconds(700)), "");
    EXPECT_TRUE(RecordingLogger::records().empty());

    // Beside another ambiguous view only that one is listed.
    NSView* open = addAmbiguousSubview(root);
    assertOnAmbiguityInSubviewsLayout(root);
    EXPECT_EQ(printedWithin(std::chrono::milliseconds(700)),
              "- " + open->description() + "\n" + open->autolayoutTrace() + "\n");
}

TEST_F(AmbiguityReport, AReleaseBuildChecksNothing)
{
    NSView root(CGRect(0, 0, 200, 100));
    addAmbiguousSubview(root);
    BuildInfo::setRelease(true);
    EXPECT_TRUE(ambiguousSubviews(root).empty());
    assertOnAmbiguityInSubviewsLayout(root);
    // Reported now, a scheduled check would find the view ambiguous.
    BuildInfo::setRelease(false);
    EXPECT_EQ(printedWithin(std::chrono::milliseconds(700)), "");
    EXPECT_TRUE(RecordingLogger::records().empty());
}

TEST_F(AmbiguityReport, AViewGoneBeforeTheReportIsLeftAlone)
{
    auto root = std::make_unique<NSView>(CGRect(0, 0, 200, 100));
    addAmbiguousSubview(*root);
    assertOnAmbiguityInSubviewsLayout(*root);
    // Destroys the whole tree while a report could still be pending.
    root.reset();
    EXPECT_EQ(printedWithin(std::chrono::milliseconds(700)), "");
    EXPECT_TRUE(RecordingLogger::records().empty());
}

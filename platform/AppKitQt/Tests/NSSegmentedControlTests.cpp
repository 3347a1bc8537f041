/*
 * Drives a segmented control both through its own setters and through mouse clicks on the tool
 * buttons it keeps as direct children, and checks that the control's state and the buttons' state
 * agree. The receiver notes the selected segment while the action runs, because under momentary
 * tracking the selection is gone again once the click is over. The helpers read buttons and
 * selection afresh on each call, so they stay right after the segment count changes. The last two
 * tests cover how the width is shared out and how a selected segment is drawn.
 */
#include "AppKitQt/NSSegmentedControl.h"
#include "TestSupportGui/Grabs.h"

#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using Tracking = NSSegmentedControl::SwitchTracking;
using Distribution = NSSegmentedControl::Distribution;

class Receiver : public ActionTarget {
public:
    Receiver()
    {
        implementAction("segment:", [this](NSObject* sender) {
            // A sender that is not a segmented control is logged as -2, which stays distinct from
            // the -1 the control reports when nothing is selected.
            auto* control = dynamic_cast<NSSegmentedControl*>(sender);
            selectedDuringAction.push_back(control ? control->selectedSegment() : -2);
        });
    }
    std::vector<long> selectedDuringAction;
};

QList<QToolButton*> buttons(NSSegmentedControl& control)
{
    // The tests use a position in this list as a segment index, so they rely on the buttons being
    // children in segment order.
    return control.findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
}

std::vector<bool> selection(const NSSegmentedControl& control)
{
    std::vector<bool> selected;
    for (long i = 0; i < control.segmentCount(); ++i) selected.push_back(control.isSelectedForSegment(i));
    return selected;
}

} // namespace

TEST(NSSegmentedControl, SegmentCountAddsAndDropsSegments)
{
    Receiver receiver;
    std::unique_ptr<NSSegmentedControl> control(
        NSSegmentedControl::segmentedControlWithLabels({"One", "Two"}, Tracking::selectOne, &receiver, "segment:"));
    // Kept from before the third segment is added, so that the later check shows the natural width
    // growing with the content.
    CGFloat twoWide = control->intrinsicContentSize().width;
    control->setSegmentCount(control->segmentCount() + 1);
    control->setLabel("Three", 2);
    EXPECT_EQ(control->segmentCount(), 3);
    EXPECT_EQ(control->labelForSegment(2), "Three");
    ASSERT_EQ(buttons(*control).size(), 3);
    EXPECT_EQ(buttons(*control)[2]->text(), "Three");
    EXPECT_GT(control->intrinsicContentSize().width, twoWide);

    control->setSelectedSegment(2);
    // Dropping to two segments removes the selected segment 2, so the selection falls back to -1
    // instead of moving to a neighbour.
    control->setSegmentCount(2);
    EXPECT_EQ(control->selectedSegment(), -1);
    EXPECT_EQ(buttons(*control).size(), 2);
    // An index beyond the last segment reads as an empty label.
    EXPECT_EQ(control->labelForSegment(5), "");
}

TEST(NSSegmentedControl, AClickSelectsByTheTrackingMode)
{
    // With selectAny each click toggles: {0, 0} switches segment 0 on and off again, yet
    // selectedSegment() still gives 0, the segment last clicked. With selectOne a second click on
    // the same segment leaves it on.
    struct Case {
        Tracking mode;
        std::vector<int> clicks;
        std::vector<bool> selected;
        long selectedAfter;
    } cases[] = {
        {Tracking::selectOne, {0, 1}, {false, true, false}, 1},
        {Tracking::selectOne, {1, 1}, {false, true, false}, 1},
        {Tracking::selectAny, {0, 2}, {true, false, true}, 2},
        {Tracking::selectAny, {0, 0}, {false, false, false}, 0},
        {Tracking::momentary, {1}, {false, false, false}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << long(c.mode) << ", " << c.clicks.size() << " clicks");
        Receiver receiver;
        std::unique_ptr<NSView> window(new NSView(CGRect(0, 0, 300, 40)));
        NSSegmentedControl* control =
            NSSegmentedControl::segmentedControlWithLabels({"A", "B", "C"}, c.mode, &receiver, "segment:");
        window->addSubview(control);
        window->show();
        for (int segment : c.clicks) QTest::mouseClick(buttons(*control)[segment], Qt::LeftButton);
        EXPECT_EQ(selection(*control), c.selected);
        EXPECT_EQ(control->selectedSegment(), c.selectedAfter);
        // Every click sends the action, with the clicked segment selected meanwhile.
        std::vector<long> expected(c.clicks.begin(), c.clicks.end());
        // For {0, 0} under selectAny this is {0, 0}, so the click that deselects is reported too.
        // For momentary it is {1}, although the selection reads -1 by now.
        EXPECT_EQ(receiver.selectedDuringAction, expected);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(buttons(*control)[i]->isChecked(), c.selected[std::size_t(i)]) << i;
    }
}

TEST(NSSegmentedControl, ADisabledSegmentIgnoresClicks)
{
    Receiver receiver;
    std::unique_ptr<NSSegmentedControl> control(
        NSSegmentedControl::segmentedControlWithLabels({"A", "B"}, Tracking::selectOne, &receiver, "segment:"));
    // Only segment 1 is switched off; the control as a whole must stay enabled, which the last
    // check confirms.
    control->setEnabled(false, 1);
    control->show();
    QTest::mouseClick(buttons(*control)[1], Qt::LeftButton);
    EXPECT_FALSE(control->isSelectedForSegment(1));
    EXPECT_TRUE(receiver.selectedDuringAction.empty());
    EXPECT_TRUE(control->isEnabled());
}

TEST(NSSegmentedControl, DistributionSharesTheWidth)
{
    std::unique_ptr<NSSegmentedControl> control(
        NSSegmentedControl::segmentedControlWithLabels({"A", "Longer label"}, Tracking::selectOne, nullptr, {}));
    control->setWidth(40, 0);
    control->setWidth(80, 1);
    // The set widths take 40 + 80 = 120 of 240, leaving 120 over. fit leaves it unused, fill adds
    // 60 to each segment, fillEqually gives 240 / 2 to each, and fillProportionally doubles both
    // to 80 and 160.
    control->setFrameSize({240, 24});
    struct Case {
        Distribution distribution;
        int first, second;
    } cases[] = {
        {Distribution::fit, 40, 80},
        {Distribution::fill, 100, 140},
        {Distribution::fillEqually, 120, 120},
        {Distribution::fillProportionally, 80, 160},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(long(c.distribution));
        control->setSegmentDistribution(c.distribution);
        EXPECT_EQ(buttons(*control)[0]->geometry(), QRect(0, 0, c.first, 24));
        EXPECT_EQ(buttons(*control)[1]->geometry(), QRect(c.first, 0, c.second, 24));
    }
    // The natural width comes from the set segment widths, not from the 240 wide frame or the
    // distribution.
    EXPECT_EQ(control->intrinsicContentSize().width, 120);
}

TEST(NSSegmentedControlDrawing, TheSelectedSegmentShowsChecked)
{
    std::unique_ptr<NSView> background(new NSView(CGRect(0, 0, 220, 36)));
    NSSegmentedControl* control =
        NSSegmentedControl::segmentedControlWithLabels({"Swift", "XML", "Both"}, Tracking::selectOne, nullptr, {});
    control->setFrameOrigin({8, 6});
    control->setSelectedSegment(1);
    background->addSubview(control);
    testsupport::grabToArtifact(*background, "segmented-control.png");
    EXPECT_TRUE(buttons(*control)[1]->isChecked());
}

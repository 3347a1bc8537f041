/*
 * Checks the values of a slider and a stepper and the actions they send, using setters, key
 * presses, mouse presses and moves of the Qt slider inside. The receiver stores the sender and its
 * value at the moment of each action, so a test can compare what was sent with what the control
 * holds afterwards. Setting a slider's value through its own setter sends nothing, while a change
 * that arrives through the inner Qt slider does. The stepper tests add wrapping, stopping at the
 * ends and repeating while held, and the last one looks at the drawn pixels.
 */
#include "Artifacts.h"

#include "AppKitQt/NSSlider.h"
#include "AppKitQt/NSStepper.h"
#include "TestSupportGui/Grabs.h"

#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class Receiver : public ActionTarget {
public:
    Receiver()
    {
        implementAction("changed:", [this](NSObject* sender) {
            senders.push_back(sender);
            // A sender of another type would lengthen senders but not values, so the two lists
            // share indexes only while the sender is a slider or a stepper.
            if (auto* slider = dynamic_cast<NSSlider*>(sender)) values.push_back(slider->doubleValue());
            if (auto* stepper = dynamic_cast<NSStepper*>(sender)) values.push_back(stepper->doubleValue());
        });
    }
    std::vector<NSObject*> senders;
    std::vector<double> values;
};

} // namespace

TEST(NSSlider, ValuesStayInTheRangeAndOnTickMarksWhenAsked)
{
    Receiver receiver;
    std::unique_ptr<NSSlider> slider(NSSlider::sliderWithValue(7, 0, 10, &receiver, "changed:"));
    EXPECT_EQ(slider->doubleValue(), 7);
    EXPECT_GT(slider->frame().size.height, 0);
    // A horizontal slider has no natural width and takes what it is given, but it does come with a
    // height.
    EXPECT_EQ(slider->intrinsicContentSize().width, NSView::noIntrinsicMetric);
    slider->setDoubleValue(12);
    EXPECT_EQ(slider->doubleValue(), 10);

    // Five marks over 0 to 10 lie 10 / 4 = 2.5 apart, at 0, 2.5, 5, 7.5 and 10. The value 6.1 is
    // 1.1 from 5 and 1.4 from 7.5, so 5 is closest.
    slider->setNumberOfTickMarks(5);
    EXPECT_EQ(slider->tickMarkValueAtIndex(1), 2.5);
    EXPECT_EQ(slider->closestTickMarkValueToValue(6.1), 5);
    // Tick marks alone do not hold the value; 6.1 stays until only tick mark values are allowed,
    // and then the present value snaps at once.
    slider->setDoubleValue(6.1);
    EXPECT_EQ(slider->doubleValue(), 6.1);
    slider->setAllowsTickMarkValuesOnly(true);
    EXPECT_EQ(slider->doubleValue(), 5);
    // Setting the value is not the user's doing: no action.
    EXPECT_TRUE(receiver.senders.empty());
}

TEST(NSSlider, MovingTheQtSliderSendsTheAction)
{
    Receiver receiver;
    std::unique_ptr<NSView> background(whiteBackground(CGRect(0, 0, 200, 30)));
    NSSlider* slider = NSSlider::sliderWithValue(0, 0, 10, &receiver, "changed:");
    slider->setFrame(CGRect(0, 0, 200, 30));
    background->addSubview(slider);
    testsupport::grabToArtifact(*background, "slider.png");

    auto* qt = slider->findChild<QSlider*>();
    ASSERT_NE(qt, nullptr);
    qt->setFocus();
    // End takes the Qt slider to its maximum, which has to map to the upper value 10 and send a
    // single action.
    QTest::keyClick(qt, Qt::Key_End);
    ASSERT_EQ(receiver.values.size(), 1u);
    EXPECT_EQ(receiver.values[0], 10);
    EXPECT_EQ(receiver.senders[0], slider);

    // Held to five tick marks, a move to 30 % lands on 2.5.
    slider->setNumberOfTickMarks(5);
    slider->setAllowsTickMarkValuesOnly(true);
    // Moving the inner slider stands in for a drag. Multiplying before dividing keeps the integer
    // arithmetic from losing the fraction.
    qt->setValue(qt->maximum() * 3 / 10);
    EXPECT_EQ(slider->doubleValue(), 2.5);
    EXPECT_EQ(receiver.values.back(), 2.5);
}

TEST(NSStepper, PressesStepWrapOrStopAndSendTheAction)
{
    // Wrapping goes from one end straight to the other: up from 10 gives 0 and down from 0 gives
    // 10. Without wrapping the value stays put, but the press still sends its action.
    struct Case {
        bool upper;
        double start;
        bool wraps;
        double expected;
    } cases[] = {
        {true, 5, true, 6},    {false, 5, true, 4},  {true, 10, true, 0},
        {false, 0, true, 10},  {true, 10, false, 10}, {false, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.upper ? "up" : "down") << " from " << c.start
                                        << (c.wraps ? " wrapping" : ""));
        Receiver receiver;
        std::unique_ptr<NSView> background(whiteBackground(CGRect(0, 0, 40, 40)));
        auto* stepper = new NSStepper(CGRect(5, 5, 19, 28));
        stepper->setMaxValue(10);
        stepper->setDoubleValue(c.start);
        stepper->setValueWraps(c.wraps);
        stepper->setTarget(&receiver);
        stepper->setAction("changed:");
        background->addSubview(stepper);
        // The stepper is 28 high, so y = 5 falls in the upper half and y = 23 in the lower.
        QPoint where(9, c.upper ? 5 : 23);
        QTest::mousePress(stepper, Qt::LeftButton, {}, where);
        QTest::mouseRelease(stepper, Qt::LeftButton, {}, where);
        EXPECT_EQ(stepper->doubleValue(), c.expected);
        ASSERT_EQ(receiver.values.size(), 1u);
        EXPECT_EQ(receiver.values[0], c.expected);
    }
}

TEST(NSStepper, HeldDownItRepeats)
{
    Receiver receiver;
    NSStepper stepper(CGRect(0, 0, 19, 28));
    stepper.setTarget(&receiver);
    stepper.setAction("changed:");
    QTest::mousePress(&stepper, Qt::LeftButton, {}, QPoint(9, 5));
    QTest::qWait(700);
    QTest::mouseRelease(&stepper, Qt::LeftButton, {}, QPoint(9, 5));
    // The press itself makes one step, so a value above 2 needs repeats during the wait.
    EXPECT_GT(stepper.doubleValue(), 2);
    std::size_t sent = receiver.values.size();
    QTest::qWait(200);
    // After the release the count must stand still, which shows that the repeating has stopped.
    EXPECT_EQ(receiver.values.size(), sent);
}

TEST(NSStepperDrawing, TheStyleDrawsItsArrows)
{
    std::unique_ptr<NSView> background(whiteBackground(CGRect(0, 0, 40, 40)));
    auto* stepper = new NSStepper;
    stepper->setFrame(CGRect(CGPoint(8, 4), stepper->intrinsicContentSize()));
    background->addSubview(stepper);
    QImage image = testsupport::grabToArtifact(*background, "stepper.png");
    int drawn = 0;
    // The background is plain white, so a pixel of another colour was drawn by the stepper. The
    // threshold is low because the look depends on the style.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white)) ++drawn;
    EXPECT_GT(drawn, 20);
    EXPECT_GT(stepper->intrinsicContentSize().width, 8);
    EXPECT_LT(stepper->intrinsicContentSize().width, 40);
}

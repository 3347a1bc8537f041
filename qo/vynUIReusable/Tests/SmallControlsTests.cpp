/*
 * Exercises small controls one after another: a text cell that centres its text, a click
 * recognizer, an invisible scroller, a check box, a combo box, and a collection view with its
 * item. Tests that click, type or draw use the ShownWindow fixture; the others build their object
 * alone or open a window themselves. QTest sends the input, handlers append what they hear to
 * local vectors, and the vectors are compared afterwards. The shared text measurer and the
 * application's appearance outlive a test, so a test that sets one of them passes nullptr once it
 * is done.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/CClickGestureRecognizer.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/CInvisibleScroller.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/CVerticallyAllignedTextFieldCell.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/CheckBox.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/CollectionView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/CollectionViewItem.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/ComboBox.h"

#include "ShownWindowTest.h"
#include "../../vynRuntime/Tests/RecordingLogger.h"

#include "AppKit/NSStringDrawing.h"
#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSScrollView.h"
#include "AppKitQt/NSWindow.h"
#include "TestSupportGui/Grabs.h"
#include "vynUIExtensions/Common/ClosureActions.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace qo;

namespace {

using Log = std::vector<std::string>;

using ShownWindow = ShownWindowTest;

// Answers a fixed height for any text, and records what it was asked.
class FixedHeightMeasurer : public NSTextMeasurer {
public:
    explicit FixedHeightMeasurer(CGFloat height) : height_(height) {}

    // The answer is 40 wide for any text. The expected rectangles keep the full width of the
    // platform's rectangle, so a cell that took over the measured width would be noticed.
    CGRect boundingRect(const NSAttributedString&, CGSize size, NSStringDrawingOptions options) const override
    {
        askedSize = size;
        askedOptions = options;
        return CGRect(0, 0, 40, height_);
    }

    // Mutable because `boundingRect` is const. Both stay empty until the first call and then hold
    // the latest one, so a cell that never measures cannot match the expected size.
    mutable std::optional<CGSize> askedSize;
    mutable std::optional<NSStringDrawingOptions> askedOptions;

private:
    CGFloat height_;
};

}  // namespace

TEST(VerticallyAlignedCell, CentresTheRoundedTextHeightOrKeepsTheSuperclassRectangle)
{
    // 16.5 is rounded up to 17 and centred in 20, giving an origin of (20 - 17) / 2 = 1.5. At 20
    // and 25 the text fills or exceeds the height, no room is left to share out, and the rectangle
    // of the superclass stands.
    struct Case {
        CGFloat measured;
        bool centres;
    } cases[] = {{16.5, true}, {20, false}, {25, false}};
    const CGRect bounds(0, 0, 100, 20);
    // The platform's own cell supplies the horizontal inset, so no number for it is written here.
    // The two assertions after it hold the vertical values that 1.5 and 17 are computed from.
    const CGRect plain = NSTextFieldCell("Centred").drawingRectForBounds(bounds);
    ASSERT_EQ(plain.origin.y, 0);
    ASSERT_EQ(plain.size.height, 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.measured);
        auto measurer = std::make_shared<FixedHeightMeasurer>(c.measured);
        NSTextMeasurer::setShared(measurer);
        CVerticallyAllignedTextFieldCell cell("Centred");
        CGRect rect = cell.drawingRectForBounds(bounds);
        // Reset right after the one call that needs it and before the checks, so that the fixed
        // height reaches no other measuring.
        NSTextMeasurer::setShared(nullptr);

        // The cell has to measure within the rectangle of its superclass, not within the bounds it
        // was given.
        EXPECT_EQ(measurer->askedSize, plain.size);
        EXPECT_EQ(measurer->askedOptions, NSStringDrawingOptions::usesLineFragmentOrigin);
        if (c.centres)
            EXPECT_EQ(rect, CGRect(plain.origin.x, 1.5, plain.size.width, 17));
        else
            EXPECT_EQ(rect, plain);
    }
}

namespace {

// A type of its own, so that the cell class can be registered for it while plain NSTextField
// labels keep their usual cell.
class CentredLabel : public NSTextField {
public:
    using NSTextField::NSTextField;
};

bool isDark(const QColor& color) { return color.lightness() < 100; }

// The first and last rows of the image that hold a dark pixel, or -1.
std::pair<int, int> darkRows(const QImage& image)
{
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isDark(image.pixelColor(x, y))) {
                // `first` is set once, while `last` moves down with each row that has a dark
                // pixel. One such pixel settles a row, so the break leaves only the inner loop.
                if (first < 0) first = y;
                last = y;
                break;
            }
    return {first, last};
}

}  // namespace

TEST_F(ShownWindow, ALabelWithTheCentringCellDrawsItsTextInTheMiddle)
{
    // Registered before the labels are made, because the cell is already expected in place when
    // `labelWithString` returns.
    NSTextField::setCellClass<CentredLabel>([] { return std::make_unique<CVerticallyAllignedTextFieldCell>(); });
    NSTextField* plain = NSTextField::labelWithString("Plain");
    NSTextField* centred = NSTextField::labelWithString<CentredLabel>("Centred");
    ASSERT_NE(dynamic_cast<CVerticallyAllignedTextFieldCell*>(centred->cell()), nullptr);
    plain->setFrame(CGRect(10, 20, 120, 60));
    centred->setFrame(CGRect(140, 20, 120, 60));
    window.contentView()->addSubview(plain);
    window.contentView()->addSubview(centred);
    testsupport::grabToArtifact(*window.contentView(), "centred-label.png");

    auto [plainTop, plainBottom] = darkRows(plain->grab().toImage());
    auto [top, bottom] = darkRows(centred->grab().toImage());
    // Without these two checks an empty picture would pass in part: `darkRows` answers -1 for it,
    // and -1 is less than 20.
    ASSERT_GE(plainTop, 0);
    ASSERT_GE(top, 0);
    // In a label 60 high the plain text stays within the top 20 rows, while the centred one has
    // its middle near row 30. The tolerance of 4 allows for glyphs that do not fill their line
    // evenly.
    EXPECT_LT(plainBottom, 20);
    EXPECT_NEAR((top + bottom) / 2.0, 30, 4);
}

TEST_F(ShownWindow, AClickRecognizerShowsTheMouseDownToItsHandlerAndForgetsItAfterTheGesture)
{
    auto* clickable = new NSView(CGRect(20, 20, 80, 40));
    window.contentView()->addSubview(clickable);
    auto recognizer = std::make_shared<CClickGestureRecognizer>();
    clickable->addGestureRecognizer(recognizer);
    std::vector<std::optional<std::uint64_t>> seen;
    setHandler(*recognizer, [&](NSGestureRecognizer& sender) {
        // The flags are copied out while the handler runs, since the recognizer drops the event
        // when the gesture is over. A missing event is recorded as nullopt and not skipped, so the
        // number of calls stays right.
        const auto& event = static_cast<CClickGestureRecognizer&>(sender).x_mouseDownEvent;
        seen.push_back(event ? std::optional(event->modifierFlags()) : std::nullopt);
    });
    // Cleared here so that the loop at the end sees only what the two clicks logged.
    qo::testing::RecordingLogger::clear();

    QTest::mouseClick(clickable, Qt::LeftButton, Qt::ControlModifier, QPoint(10, 10));
    ASSERT_EQ(seen.size(), 1u);
    ASSERT_TRUE(seen[0].has_value());
    // Qt's control modifier has to arrive as bit 0x100000 of the event's flags. The other bits are
    // masked out and may be anything.
    EXPECT_EQ(*seen[0] & 0x100000, 0x100000u);
    EXPECT_FALSE(recognizer->x_mouseDownEvent.has_value());

    QTest::mouseClick(clickable, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    ASSERT_EQ(seen.size(), 2u);
    // A missing event becomes all ones, so the masked bit is set and the check fails instead of
    // passing by accident.
    EXPECT_EQ(seen[1].value_or(~0ull) & 0x100000, 0u);
    // The "gr" logger is at error level: its verbose lines are filtered.
    for (const auto& record : qo::testing::RecordingLogger::records()) EXPECT_NE(record.name, "gr") << record.text;
}

TEST(InvisibleScroller, TakesTheSmallestPositiveWidthAndIsATransparentOverlay)
{
    auto scroller = make<CInvisibleScroller>();
    for (NSControlSize size : {NSControlSize::regular, NSControlSize::small, NSControlSize::mini, NSControlSize::large})
        for (NSScrollerStyle style : {NSScrollerStyle::legacy, NSScrollerStyle::overlay}) {
            CGFloat width = scroller->scrollerWidthForControlSize(size, style);
            // The smallest normal double. It is above zero, yet too small to change a layout: 200
            // minus this number is still exactly 200.
            EXPECT_EQ(width, 2.2250738585072014e-308);
            EXPECT_GT(width, 0);
        }
    EXPECT_TRUE(scroller->isCompatibleWithOverlayScrollers());
    EXPECT_EQ(scroller->scrollerStyle(), NSScrollerStyle::overlay);
    EXPECT_EQ(scroller->alphaValue(), 0);

    // In a scroll view it leaves the whole width to the clip view.
    NSScrollView scrollView(CGRect(0, 0, 200, 100));
    // The scroll view takes the scroller over and the local pointer is empty afterwards, which is
    // why the scroller's own properties are checked before this line.
    scrollView.setVerticalScroller(scroller.release());
    scrollView.setHasVerticalScroller(true);
    // Lays the scroller and the clip view out again, so that `contentSize` reflects the scroller
    // just set.
    scrollView.tile();
    EXPECT_EQ(scrollView.contentSize().width, 200);
}

TEST_F(ShownWindow, ACheckBoxTellsItsStateAtEveryClick)
{
    std::vector<bool> states;
    auto& box = add(CheckBox::make("Remember me", [&](bool checked) { states.push_back(checked); }));
    // The box is made without a frame and needs an area for the clicks to land in.
    box.setFrameSize(box.intrinsicContentSize());
    EXPECT_EQ(box.title(), "Remember me");

    QTest::mouseClick(box.qtButton(), Qt::LeftButton);
    QTest::mouseClick(box.qtButton(), Qt::LeftButton);
    // The box starts unchecked, so the first click tells true and the second false: the handler
    // gets the state after the click.
    EXPECT_EQ(states, (std::vector<bool>{true, false}));

    // A later handler replaces the earlier one.
    std::vector<bool> replaced;
    // The third click turns the box on again. Only the new handler may hear it, so `states` stays
    // at two entries.
    box.setHandler([&](bool checked) { replaced.push_back(checked); });
    QTest::mouseClick(box.qtButton(), Qt::LeftButton);
    EXPECT_EQ(states.size(), 2u);
    EXPECT_EQ(replaced, std::vector<bool>{true});
    EXPECT_TRUE(box.isChecked());
    EXPECT_GT(testsupport::countPixels(testsupport::grabToArtifact(box, "check-box-checked.png"), isDark), 20);
}

TEST(CheckBox, WritingTheBooleanStateLeavesNoMixedState)
{
    struct Case {
        NSControlStateValue before;
        bool write;
        NSControlStateValue after;
    } cases[] = {{NSControlStateValueMixed, false, NSControlStateValueOff},
                 {NSControlStateValueMixed, true, NSControlStateValueOn},
                 {NSControlStateValueOn, false, NSControlStateValueOff}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        CheckBox box;
        // The mixed state is allowed before it is set, as two of the rows start from it.
        box.setAllowsMixedState(true);
        box.setState(c.before);
        // Mixed reads as not checked; only the on state counts as true.
        EXPECT_EQ(box.isChecked(), c.before == NSControlStateValueOn);
        box.setChecked(c.write);
        // Writing sets the state and does not toggle it: from mixed, false leads to off and true
        // to on.
        EXPECT_EQ(box.state(), c.after);
    }
}

TEST_F(ShownWindow, AComboBoxTellsTheWholeTextAfterEveryTypedCharacter)
{
    auto& combo = add(std::make_unique<ComboBox>(CGRect(10, 10, 160, 26)));
    EXPECT_FALSE(combo.translatesAutoresizingMaskIntoConstraints());
    Log texts;
    combo.onTextDidChange = [&](const std::string& text) { texts.push_back(text); };
    QLineEdit* editor = combo.qtComboBox()->lineEdit();
    // The click gives the editor the focus before the keys are sent.
    QTest::mouseClick(editor, Qt::LeftButton);
    QTest::keyClicks(editor, "ab");
    // The second entry is "ab" and not "b": the callback passes the text as it stands after the
    // key.
    EXPECT_EQ(texts, (Log{"a", "ab"}));
}

TEST(CollectionView, IsMadeForAutoLayout)
{
    auto view = make<CollectionView>(CGRect(0, 0, 200, 100));
    EXPECT_FALSE(view->translatesAutoresizingMaskIntoConstraints());
    EXPECT_TRUE(view->isSetUp());
}

namespace {

// Logs each hook by name in the order the base class calls them; the appearance entry also carries
// the appearance it was given.
class RecordingItem : public CollectionViewItem {
public:
    using CollectionViewItem::CollectionViewItem;
    Log log;

protected:
    void setupUI() override { log.push_back("setupUI"); }
    void setupLayout() override { log.push_back("setupLayout"); }
    void setupHandlers() override { log.push_back("setupHandlers"); }
    void setupDefaults() override { log.push_back("setupDefaults"); }
    void setupAppearance(SystemAppearance appearance) override
    {
        log.push_back("appearance " + std::string(appearance.description()));
    }
};

}  // namespace

TEST(CollectionViewItem, RunsTheHooksThenFollowsTheRootViewsAppearance)
{
    // Fixed before the item is made, so that the first entry reads "light" whatever the desktop is
    // set to.
    NSApplication::shared().setAppearance(NSAppearance::appearanceNamed(NSAppearanceNameAqua));
    auto item = std::make_shared<RecordingItem>();
    NSWindow window(CGRect(100, 100, 300, 200), NSWindow::StyleMask::titled);
    window.setContentViewController(item);
    window.makeKeyAndOrderFront();
    // The appearance comes after the four setup hooks here, unlike in SplitViewController, which
    // tells it between `setupUI` and `setupLayout`.
    EXPECT_EQ(item->log, (Log{"setupUI", "setupLayout", "setupHandlers", "setupDefaults", "appearance light"}));
    // typeid compares the exact dynamic type, so a subclass of C3View would not do.
    EXPECT_EQ(typeid(item->øview()), typeid(C3View));

    // Emptied so that the next comparison shows a change of appearance running that hook alone and
    // none of the setup again.
    item->log.clear();
    NSApplication::shared().setAppearance(NSAppearance::appearanceNamed(NSAppearanceNameDarkAqua));
    EXPECT_EQ(item->log, Log{"appearance dark"});
    window.close();
    NSApplication::shared().setAppearance(nullptr);

    // A root view given at creation is the one loaded.
    auto given = make<C3View>();
    // The address is kept before the move, to compare identity: the item has to use this very view
    // and not build one like it.
    C3View* givenView = given.get();
    auto withView = std::make_shared<RecordingItem>(std::move(given));
    EXPECT_EQ(withView->view(), givenView);
}

/*
 * Checks the lines, spacers and squares that ViewsFactory makes, the Auto Layout flag of the
 * simple controls, and the factories and descriptions of the segmented control. The larger tests
 * run a table of cases through one loop, so a new variant is a new row and not a new test.
 * sizeConstraints reads back what a view says about its own size, and isRed finds a drawn line in
 * a grabbed image. Only the pixel line test shows windows, because its expected thickness depends
 * on the screen; the other tests read properties of views that sit in no window.
 */
#include "vynUIReusable/AppKit/Composites/Views/ViewsFactory.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/SegmentedControl.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/SimpleControls.h"

#include "AppKitQt/NSWindow.h"
#include "TestSupportGui/Grabs.h"
#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUIExtensions/AppKit/Controls/NSControl+Text.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace qo;

namespace {

// The constraints of the view that size it alone, by attribute.
std::vector<std::pair<NSLayoutConstraint::Attribute, CGFloat>> sizeConstraints(const View& view)
{
    std::vector<std::pair<NSLayoutConstraint::Attribute, CGFloat>> sizes;
    // Constraints with a second item tie the view to something else and are skipped. The result
    // keeps the order of `constraints()`, and the comparisons below are between vectors, so an
    // expected list has to name its attributes in that same order: a square gives width, then
    // height.
    for (const auto& constraint : view.constraints())
        if (constraint->firstItem() == &view && !constraint->secondItem())
            sizes.emplace_back(constraint->firstAttribute(), constraint->constant());
    return sizes;
}

// The limits leave room for colour conversion while white still fails: 255, 0, 0 passes, but 255,
// 255, 255 is stopped by its green and blue.
bool isRed(const QColor& color) { return color.red() > 180 && color.green() < 90 && color.blue() < 90; }

}  // namespace

TEST(ViewsFactory, MakesLinesSpacersAndSquaresOfTheirSize)
{
    using A = NSLayoutConstraint::Attribute;
    using Sizes = std::vector<std::pair<A, CGFloat>>;
    // The views are made by functions so that each one is built inside the loop, under its own
    // trace. In the rows with the flag set to true the thickness passed is 3 or 5 and the expected
    // size is still 1: the pixel flag wins over the thickness.
    struct Case {
        const char* name;
        std::function<std::unique_ptr<View>()> make;
        const char* className;
        const char* identifier;
        bool clear;
        Sizes sizes;
    } cases[] = {
        {"spacer", [] { return ViewsFactory::spacer(); }, "VYNUIReusableLine", "SPACER", true, {{A::height, 1}}},
        {"vertical spacer", [] { return ViewsFactory::verticalSpacer(); }, "VYNUIReusableLine", "SPACER", true,
         {{A::width, 1}}},
        {"line", [] { return ViewsFactory::horizontalLine(3, false, NSColor::redColor()); }, "VYNUIReusableLine",
         "LINE", false, {{A::height, 3}}},
        {"pixel line", [] { return ViewsFactory::horizontalLine(3, true, NSColor::redColor()); },
         "VYNUIReusableLine", "LINE", false, {{A::height, 1}}},
        {"vertical line", [] { return ViewsFactory::verticalLine(2, false, NSColor::redColor()); },
         "VYNUIReusableLine", "LINE", false, {{A::width, 2}}},
        {"square", [] { return ViewsFactory::square(5, false, NSColor::redColor()); }, "VYNUIReusableSquare",
         "SQUARE", false, {{A::width, 5}, {A::height, 5}}},
        {"pixel square", [] { return ViewsFactory::square(5, true, NSColor::redColor()); }, "VYNUIReusableSquare",
         "SQUARE", false, {{A::width, 1}, {A::height, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = c.make();
        EXPECT_EQ(view->className(), c.className);
        EXPECT_EQ(view->accessibilityIdentifier(), c.identifier);
        // Were the translation on, the autoresizing mask would add constraints of its own beside
        // the size constraints checked below.
        EXPECT_FALSE(view->translatesAutoresizingMaskIntoConstraints());
        // Fatal, because the next line dereferences the colour.
        ASSERT_NE(view->backgroundColor(), nullptr);
        // The spacers are expected to hold a clear colour rather than none at all, and the red
        // rows must differ from clear.
        EXPECT_EQ(view->backgroundColor()->isEqual(*NSColor::clearColor()), c.clear);
        EXPECT_EQ(sizeConstraints(*view), c.sizes);
        // 1000 is the required priority of Auto Layout, so a line may not be stretched or squeezed
        // by its neighbours.
        for (const auto& constraint : view->constraints()) EXPECT_EQ(constraint->priority().rawValue, 1000);
    }
}

// One window on each screen of the test environment: the 1× screen on the left, the 2× one right of it.
TEST(ViewsFactory, APixelLineIsOneDevicePixelOfTheScreenItIsMadeFor)
{
    // The x of the frame picks the screen, and `pixel` is one device pixel in points, the inverse
    // of the scale: 1 / 1 = 1 on the left screen, 1 / 2 = 0.5 on the right one.
    struct Case {
        CGRect frame;
        CGFloat pixel;
        const char* grab;
    } cases[] = {{CGRect(100, 100, 160, 60), 1, "hairline-1x.png"}, {CGRect(1600, 100, 160, 60), 0.5, "hairline-2x.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grab);
        NSWindow window(c.frame, NSWindow::StyleMask::titled);
        window.makeKeyAndOrderFront();
        // The line is made only after its window is key and exposed. The factory call is given
        // neither window nor screen, yet its result has to differ between the two turns.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.qtWidget()));

        auto line = ViewsFactory::horizontalLine(3, true, NSColor::redColor());
        ASSERT_EQ(sizeConstraints(*line), (std::vector<std::pair<NSLayoutConstraint::Attribute, CGFloat>>{
                                              {NSLayoutConstraint::Attribute::height, c.pixel}}));
        // The reference is taken before `release()` empties the pointer; from then on only `added`
        // may be used.
        View& added = *line;
        NSView& content = *window.contentView();
        content.addSubview(line.release());
        // No height is set here, as the line brings its own. Trailing offsets count to the right,
        // hence the negative 10: 160 - 10 - 10 leaves a width of 140.
        activate({added.leadingAnchor().constraintEqualToAnchor(content.leadingAnchor(), 10),
                  added.trailingAnchor().constraintEqualToAnchor(content.trailingAnchor(), -10),
                  added.topAnchor().constraintEqualToAnchor(content.topAnchor(), 20)});
        content.layoutSubtreeIfNeeded();
        EXPECT_EQ(added.frame().size, CGSize(140, c.pixel));

        QImage image = testsupport::grabToArtifact(content, c.grab);
        EXPECT_EQ(image.devicePixelRatio(), 1 / c.pixel);
        // One red row of device pixels across the line, none above or below it.
        int x = int(80 / c.pixel), top = int(20 / c.pixel);
        // The point lies halfway along the line, 10 + 140 / 2 = 80 points, and on its top edge at
        // 20 points. On the 2× screen that is pixel 160 of row 40.
        EXPECT_TRUE(isRed(image.pixelColor(x, top)));
        EXPECT_FALSE(isRed(image.pixelColor(x, top - 1)));
        EXPECT_FALSE(isRed(image.pixelColor(x, top + 1)));
        // The count covers the whole image: 140 red pixels at 1×, 140 / 0.5 = 280 at 2×. A line
        // two device pixels thick would give twice as many.
        EXPECT_EQ(testsupport::countPixels(image, isRed), int(140 / c.pixel));
        window.close();
    }
}

TEST(SimpleControls, OnlyTheAutoLayoutClassesSwitchTheTranslationOff)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<NSView>()> make;
        // For the slider, the segmented control and the visual effect view the expected value is
        // read from a fresh platform control, so these rows ask for the inherited default,
        // whatever it is, and not for a fixed answer.
        bool translates;
    } cases[] = {
        {"image view", [] { return std::make_unique<ImageView>(CGRect()); }, false},
        {"progress indicator", [] { return std::make_unique<ProgressIndicator>(); }, false},
        {"secure text field", [] { return std::make_unique<SecureTextField>(); }, false},
        {"stepper", [] { return std::make_unique<Stepper>(); }, false},
        {"label", [] { return std::make_unique<Label>(); }, false},
        {"slider", [] { return std::make_unique<Slider>(); }, NSSlider().translatesAutoresizingMaskIntoConstraints()},
        {"segmented control", [] { return std::make_unique<SegmentedControl>(); },
         NSSegmentedControl().translatesAutoresizingMaskIntoConstraints()},
        {"visual effect view", [] { return std::make_unique<VisualEffectView>(); },
         NSVisualEffectView().translatesAutoresizingMaskIntoConstraints()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.make()->translatesAutoresizingMaskIntoConstraints(), c.translates);
    }
}

TEST(SimpleControls, ALabelIsStaticAndShowsItsText)
{
    Label label("Name:");
    EXPECT_EQ(text(label), "Name:");
    EXPECT_FALSE(label.isEditable());
    EXPECT_FALSE(label.isBezeled());
    EXPECT_FALSE(label.drawsBackground());
    EXPECT_FALSE(label.translatesAutoresizingMaskIntoConstraints());
}

TEST(SegmentedControl, FactoriesSetTheirOneSettingAndAppendingLabelsANewLastSegment)
{
    using C = NSSegmentedControl;
    // The three calls differ only in the type of their argument; the enumeration passed selects
    // the overload and thereby the property that is set.
    EXPECT_EQ(SegmentedControl::make(C::SwitchTracking::selectAny)->trackingMode(), C::SwitchTracking::selectAny);
    EXPECT_EQ(SegmentedControl::make(C::Style::capsule)->segmentStyle(), C::Style::capsule);
    EXPECT_EQ(SegmentedControl::make(C::Distribution::fit)->segmentDistribution(), C::Distribution::fit);

    SegmentedControl control;
    // The count comes first because labels are set by index. Appending then goes from 2 segments
    // to 3, puts the label at index 2 and has to leave index 1 alone.
    control.setSegmentCount(2);
    control.setLabel("One", 0);
    control.setLabel("Two", 1);
    control.appendSegment("Three");
    EXPECT_EQ(control.segmentCount(), 3);
    EXPECT_EQ(control.labelForSegment(2), "Three");
    EXPECT_EQ(control.labelForSegment(1), "Two");
}

TEST(SegmentedControl, DescribesItsEnumerationsByCaseNameAndUnknownOtherwise)
{
    using C = NSSegmentedControl;
    // The numbers 7, 4 and 9 are cast to the enumerations to reach the fallback, which is a word
    // and not an empty text.
    struct Case {
        std::string description;
        const char* expected;
    } cases[] = {
        {description(C::Style(7)), "Unknown"},
        {description(C::Style::texturedRounded), "texturedRounded"},
        {description(C::Style::separated), "separated"},
        {description(C::Distribution::fit), "fit"},
        {description(C::Distribution(4)), "Unknown"},
        {description(C::SwitchTracking::momentaryAccelerator), "momentaryAccelerator"},
        {description(C::SwitchTracking(9)), "Unknown"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.description, c.expected);

    // Joining the descriptions checks the members of the list, their order and their names in one
    // comparison. Each name is followed by a space, so the expected text ends with one too.
    std::string styles;
    for (C::Style style : allSegmentStyles) styles += description(style) + " ";
    EXPECT_EQ(styles, "automatic rounded roundRect texturedSquare smallSquare separated texturedRounded capsule ");
    std::string distributions;
    for (C::Distribution distribution : allSegmentDistributions) distributions += description(distribution) + " ";
    EXPECT_EQ(distributions, "fill fillEqually fillProportionally fit ");
}

/*
 * Checks the welcome window's header and link list as they are laid out, drawn and clicked in a
 * window that is really shown. The fixture places both views in one column and hands its tests raw
 * pointers to them. Layout checks convert frames into that column, where y runs up, while pixel
 * checks work on a grab of it, where y runs down, so a frame must pass through inGrab before it
 * can address pixels. The version text itself is also tested without a window.
 */
#include "OndrixAppUI/Welcome/Views/WelcomeBottomView.h"
#include "OndrixAppUI/Welcome/Views/WelcomeTopView.h"

#include "ScreenTesting.h"
#include "TestApplication.h"

#include "OndrixApp/L10n.h"
#include "OndrixApp/Settings/Persisted/AppColor.h"

#include "vynRuntime/RuntimeInfo.h"
#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/Button.h"
#include "vynUtil/AppVersion.h"

#include "AppKit/NSAppearance.h"
#include "AppKit/NSFont.h"

#include <QAbstractButton>
#include <QColor>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace ondrix {
namespace {

// Allows 2 steps of difference in red, green and blue separately and ignores alpha. An expected
// 0x54, which is 84, matches 82 to 86.
bool isNear(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 && std::abs(a.blue() - b.blue()) <= 2;
}

// The pixel of the rectangle farthest from the background: for text, a pixel the glyphs cover fully, in
// the text's own colour. The rectangle is in the grab's y-down pixels.
QColor strongestInk(const QImage& image, const QRect& area, bool darkBackground)
{
    // The search starts from the extreme on the background's side, so an area without ink, or one
    // wholly outside the image, returns plain black or white and fails the colour comparison.
    QColor strongest = darkBackground ? QColor(0, 0, 0) : QColor(255, 255, 255);
    // QRect's bottom and right are the last pixels inside it, hence the inclusive bounds. Clamping
    // keeps a rectangle that was rounded outward from reading past the image.
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x) {
            QColor pixel = image.pixelColor(x, y);
            if (darkBackground ? pixel.lightness() > strongest.lightness() : pixel.lightness() < strongest.lightness())
                strongest = pixel;
        }
    return strongest;
}

// The column of the welcome window that holds both views, placed as the welcome controller places them.
class WelcomeHeaderAndLinksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The flag belongs to the whole process, so its old value is kept for TearDown. It is set
        // before the views exist, so they see it whenever they read it, and the header test
        // expects the fixed version text that goes with it.
        wasUnitTesting_ = qo::RuntimeInfo::isUnitTesting();
        qo::RuntimeInfo::setUnitTesting(true);
        auto root = qo::make<qo::View>();
        root->setBackgroundColor(appBackground().dynamic());
        // The raw pointer is taken before release() empties the owning one. The same order holds
        // for the two views below.
        column = root.get();
        window.setContentView(root.release());
        auto topView = qo::make<WelcomeTopView>();
        auto bottomView = qo::make<WelcomeBottomView>();
        top = topView.get();
        bottom = bottomView.get();
        column->addSubview(topView.release());
        column->addSubview(bottomView.release());
        // Constraint constants grow downwards at the bottom edge: with the column as first item,
        // 36 places its edge 36 points below the links. No width or height is given here, so the
        // views must size themselves from their contents.
        qo::activate({top->topAnchor().constraintEqualToAnchor(column->topAnchor(), 41),
                      top->centerXAnchor().constraintEqualToAnchor(column->centerXAnchor()),
                      bottom->leadingAnchor().constraintEqualToAnchor(column->leadingAnchor(), 63),
                      column->bottomAnchor().constraintEqualToAnchor(bottom->bottomAnchor(), 36)});
        window.makeKeyAndOrderFront();
        // A fatal failure here makes gtest skip the test body, but TearDown still runs and puts
        // the flag back.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.qtWidget()));
        column->layoutSubtreeIfNeeded();
    }
    void TearDown() override
    {
        window.close();
        qo::RuntimeInfo::setUnitTesting(wasUnitTesting_);
    }

    // The view's frame in the column, y up.
    CGRect inColumn(const NSView& view) const { return view.convertRectToView(view.bounds(), column); }
    // The same in the grab's pixels, y down.
    QRect inGrab(const NSView& view) const
    {
        CGRect frame = inColumn(view);
        // Flipping takes the top edge from the column's height: in a column 360 high, a view from
        // y 100 to 107.5 starts at floor(252.5), row 252, and its height rounds up to 8. No scale
        // is applied, so one point counts as one grab pixel.
        CGFloat height = column->bounds().size.height;
        return QRect(int(std::floor(frame.minX())), int(std::floor(height - frame.maxY())), int(std::ceil(frame.size.width)),
                     int(std::ceil(frame.size.height)));
    }

    // Takes the row first, while the grid's own call takes the column first. Column 0 holds the
    // dot and column 1 the link. The parameter hides the fixture's member of the same name.
    NSView& linkRowView(long row, long column) const { return *bottom->gridView().cellAtColumnIndex(column, row)->contentView(); }
    // A cast to a reference throws if the cell holds something else, so a wrong view ends the test
    // instead of giving a null pointer.
    qo::Button& link(long row) const { return dynamic_cast<qo::Button&>(linkRowView(row, 1)); }

    // Declared before the window because members are initialised in this order, and the
    // application has to exist before a Qt widget is made.
    Application& app = test::application();
    NSWindow window{CGRect(100, 100, 480, 360), NSWindow::StyleMask::titled};
    qo::View* column = nullptr;
    WelcomeTopView* top = nullptr;
    WelcomeBottomView* bottom = nullptr;

private:
    bool wasUnitTesting_ = false;
};

}  // namespace

TEST(WelcomeVersionText, ShortVersionAndBuildNumberOrTheFixedTextUnderTests)
{
    // A build that is not purely a number, such as 118a, shows as 0. In the third case the flag
    // wins and the 2.3 and 118 passed in are ignored.
    struct Case {
        bool isUnitTesting;
        const char* shortVersion;
        const char* build;
        const char* text;
    } cases[] = {
        {false, "2.3", "118", "Version 2.3 (118)"},
        {false, "2.3", "118a", "Version 2.3 (0)"},
        {true, "2.3", "118", "Version 1.2.3 (45)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(welcomeVersionText(c.isUnitTesting, c.shortVersion, qo::AppVersion::buildNumber(c.build)), c.text)
            << c.build;
}

TEST_F(WelcomeHeaderAndLinksTest, TheHeaderStacksIconTitleAndVersionOnOneCentreLine)
{
    const auto& arranged = top->stackView().arrangedSubviews();
    ASSERT_EQ(arranged.size(), 3u);
    // Addresses are compared, so these must be the very views the accessors return, not equal
    // ones.
    EXPECT_EQ(arranged[0], &top->iconImageView());
    EXPECT_EQ(arranged[1], &top->welcomeToAppLabel());
    EXPECT_EQ(arranged[2], &top->appVersionLabel());
    EXPECT_EQ(top->welcomeToAppLabel().stringValue(), L10n::Welcome::Window::title());
    EXPECT_EQ(top->appVersionLabel().stringValue(), "Version 1.2.3 (45)");
    EXPECT_EQ(top->welcomeToAppLabel().font().pointSize(), 19);
    EXPECT_EQ(top->welcomeToAppLabel().font().weight(), NSFontWeightMedium);
    EXPECT_EQ(top->appVersionLabel().font().pointSize(), 13);

    CGRect icon = inColumn(top->iconImageView()), title = inColumn(top->welcomeToAppLabel()),
           version = inColumn(top->appVersionLabel());
    // The image's own size, 18 points above the title, which sits 8 points above the version line.
    EXPECT_EQ(icon.size, top->iconImageView().image()->size());
    // With y up, the gap between two stacked views is the upper one's minY less the lower one's
    // maxY.
    EXPECT_NEAR(icon.minY() - title.maxY(), 18, 0.01);
    EXPECT_NEAR(title.minY() - version.maxY(), 8, 0.01);
    EXPECT_NEAR(icon.midX(), title.midX(), 0.5);
    EXPECT_NEAR(version.midX(), title.midX(), 0.5);
    EXPECT_NEAR(title.midX(), column->bounds().midX(), 0.5);
    // The header is as large as its stack.
    EXPECT_EQ(top->stackView().frame(), top->bounds());
    EXPECT_NEAR(inColumn(*top).maxY(), column->bounds().maxY() - 41, 0.01);
}

TEST_F(WelcomeHeaderAndLinksTest, TheLinksAreReleaseNotesThenFeedbackEachDottedAndPlaced)
{
    EXPECT_EQ(bottom->headerLabel().stringValue(), L10n::Welcome::Group::Resources::title());
    EXPECT_EQ(bottom->headerLabel().font().pointSize(), 14);
    ASSERT_EQ(bottom->gridView().numberOfRows(), 2);
    ASSERT_EQ(bottom->gridView().numberOfColumns(), 2);
    EXPECT_EQ(link(0).title(), L10n::Welcome::Link::releaseNotes());
    EXPECT_EQ(link(1).title(), L10n::Welcome::Link::feedback());
    EXPECT_FALSE(link(0).isBordered());
    EXPECT_EQ(link(0).font().pointSize(), 12);

    CGRect header = inColumn(bottom->headerLabel()), grid = inColumn(bottom->gridView());
    EXPECT_NEAR(header.minY() - grid.maxY(), 14, 0.01);
    EXPECT_NEAR(header.minX(), grid.minX(), 0.01) << "leading alignment";
    for (long row = 0; row < 2; ++row) {
        CGRect dot = inColumn(linkRowView(row, 0)), text = inColumn(link(row));
        // The dot fills the lower 5 of these 7.5 points. Its middle is therefore 2.5 points up and
        // the view's is 3.75, so centring the view on the text puts the dot 1.25 points below the
        // text's middle.
        EXPECT_NEAR(dot.size.height, 7.5, 0.01);
        EXPECT_NEAR(dot.minX() - grid.minX(), 10, 0.01) << "the dots' leading padding";
        EXPECT_NEAR(text.minX() - dot.maxX(), 9, 0.01);
        EXPECT_NEAR(dot.midY(), text.midY(), 0.01) << "cells centred vertically";
    }
    CGRect first = inColumn(link(0)), second = inColumn(link(1));
    EXPECT_NEAR(first.minY() - second.maxY(), 8, 0.01);
}

TEST_F(WelcomeHeaderAndLinksTest, EachLinkShowsItsWholeTitle)
{
    QImage image = test::grabToArtifact(*column, "welcome-links.png");
    // This pixel near the lower left corner is bare column, since the links start 63 points in and
    // end 36 points up.
    const QColor background = image.pixelColor(1, image.height() - 2);
    for (long row = 0; row < 2; ++row) {
        SCOPED_TRACE(link(row).title());
        EXPECT_GE(link(row).frame().size.width, link(row).intrinsicContentSize().width);
        // The ink lies inside the link's frame, clear of its edges.
        const QRect frame = inGrab(link(row));
        // A null QRect united with a pixel gives just that pixel, so the rectangle grows from
        // nothing to the bounds of the ink.
        QRect ink;
        // Looking 3 pixels beyond the frame catches ink that spills out. The margin stays clear of
        // the dot, 9 points to the left, and of the other link, 8 points away.
        for (int y = frame.top() - 3; y <= frame.bottom() + 3; ++y)
            for (int x = frame.left() - 3; x <= frame.right() + 3; ++x)
                if (!isNear(image.pixelColor(x, y), background)) ink |= QRect(x, y, 1, 1);
        ASSERT_FALSE(ink.isEmpty());
        // The strict comparisons demand at least one empty pixel line along all four edges, so a
        // glyph cut off at the frame fails.
        EXPECT_GT(ink.left(), frame.left()) << "ink from " << ink.left() << " in " << frame.left();
        EXPECT_LT(ink.right(), frame.right()) << "ink to " << ink.right() << " in " << frame.right();
        EXPECT_GT(ink.top(), frame.top());
        EXPECT_LT(ink.bottom(), frame.bottom());
    }
}

TEST_F(WelcomeHeaderAndLinksTest, EachClickFiresOnlyItsOwnHandlerOnceAndNoneSetDoesNothing)
{
    // Nothing bound yet: a click reaches no one and raises nothing.
    QTest::mouseClick(link(0).qtButton(), Qt::LeftButton);
    QTest::mouseClick(link(1).qtButton(), Qt::LeftButton);

    // The handlers refer to these locals, so no click may follow once the test body has returned.
    int releaseNotes = 0, feedback = 0;
    bottom->onReleaseNotes.set([&] { ++releaseNotes; });
    bottom->onFeedback.set([&] { ++feedback; });
    QTest::mouseClick(link(0).qtButton(), Qt::LeftButton);
    EXPECT_EQ(releaseNotes, 1);
    EXPECT_EQ(feedback, 0);
    QTest::mouseClick(link(1).qtButton(), Qt::LeftButton);
    EXPECT_EQ(releaseNotes, 1);
    EXPECT_EQ(feedback, 1);
}

TEST_F(WelcomeHeaderAndLinksTest, TheTextsAndDotsTakeTheirColoursInLightAndDark)
{
    struct Case {
        std::string_view appearance;
        const char* artifact;
        QColor title, text, dot;
    } cases[] = {
        {NSAppearanceNameAqua, "welcome-header-links-light.png", QColor(0x14, 0x14, 0x14), QColor(0x33, 0x33, 0x33),
         QColor(0xD5, 0xD5, 0xD5)},
        {NSAppearanceNameDarkAqua, "welcome-header-links-dark.png", QColor(0xDE, 0xDE, 0xDE), QColor(0xCB, 0xCB, 0xCB),
         QColor(0x54, 0x54, 0x54)},
    };
    for (const Case& c : cases) {
        window.setAppearance(NSAppearance::appearanceNamed(c.appearance));
        column->layoutSubtreeIfNeeded();
        QImage image = test::grabToArtifact(*column, c.artifact);
        // Tells strongestInk whether to look for the lightest or the darkest pixel.
        bool dark = c.appearance == NSAppearanceNameDarkAqua;
        auto ink = [&](const NSView& view) { return strongestInk(image, inGrab(view), dark).name().toStdString(); };
        EXPECT_EQ(ink(top->welcomeToAppLabel()), c.title.name().toStdString()) << c.artifact;
        EXPECT_EQ(ink(top->appVersionLabel()), c.text.name().toStdString()) << c.artifact;
        EXPECT_EQ(ink(bottom->headerLabel()), c.text.name().toStdString()) << c.artifact;
        for (long row = 0; row < 2; ++row) {
            EXPECT_EQ(ink(link(row)), c.text.name().toStdString()) << c.artifact << " link " << row;
            // The dot is 5 points at the foot of its 7.5-point view: its middle is 2.5 points up.
            QRect dot = inGrab(linkRowView(row, 0));
            // bottom() is the last row inside, so two rows above it is the third from the foot.
            // That row covers 2 to 3 points up and holds the dot's middle at 2.5.
            QPoint middle(dot.center().x(), dot.bottom() - 2);
            EXPECT_TRUE(isNear(image.pixelColor(middle), c.dot))
                << c.artifact << " dot " << row << " " << image.pixelColor(middle).name().toStdString();
        }
    }
    // Without an appearance of its own the window inherits the application's again.
    window.setAppearance(nullptr);
}

}  // namespace ondrix

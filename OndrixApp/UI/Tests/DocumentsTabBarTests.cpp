/*
 * Builds a tab strip in a test window and checks its widths, selection, colours in two appearances
 * and the swap of icon for close button under the pointer. The shared fixture gives the strip
 * three tabs and records what its event handler receives, so a test acts through simulated mouse
 * input and then compares both the views and the recorded events. Geometry and pixels are read
 * only after pending events and layout have been flushed. The last test needs no strip: it checks
 * which document URLs a tab controller reports for its items.
 */
#include "OndrixAppUI/Document/Views/DocumentsTabView.h"

#include "DocumentViewTest.h"
#include "PixelTesting.h"

#include "OndrixAppUI/Document/DocumentViewController.h"
#include "OndrixAppUI/Document/Views/DocumentsTabViewController.h"

#include "AppKit/NSAppearance.h"
#include "AppKitQt/NSAnimationContext.h"
#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"
#include "vynUIReusable/AppKit/Ladder/Make.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace ondrix {
namespace {

using Event = DocumentsTabView::Event;

// Its natural width is beyond the 240 maximum, so the third tab exercises both the width limit and
// the cut at the tail.
const std::string longTitle = "AVeryLongStoryboardNameThatCannotPossiblyFitIntoOneDocumentTab.storyboard";

// The colour as the appearance resolves it.
QColor colourUnder(const NSColor::Ptr& colour, std::string_view appearance)
{
    QColor resolved;
    // The colour depends on the appearance that is current while it is resolved, so the work
    // happens inside the block and comes out through the captured variable.
    NSAppearance::appearanceNamed(appearance)->performAsCurrentDrawingAppearance(
        [&] { resolved = test::over(colour, QColor(0, 0, 0)); });
    return resolved;
}

class DocumentsTabBarTest : public test::DocumentViewTest {
protected:
    void SetUp() override
    {
        DocumentViewTest::SetUp();
        // Animations end at once, so frames and visibility can be read right after an action. The
        // setting is static and outlives the fixture, which is why TearDown turns it off again.
        NSAnimationContext::setFinishesAnimationsImmediately(true);
        auto made = qo::make<DocumentsTabView>();
        // The plain pointer is taken before release() hands the view over to the content view;
        // from then on the fixture uses the strip without owning it.
        strip = made.get();
        qo::usingAutoLayout(*strip);
        content().addSubview(made.release());
        // No bottom or height constraint is added here: the strip follows the window's width and
        // has to bring its own height.
        qo::activate({strip->leadingAnchor().constraintEqualToAnchor(content().leadingAnchor()),
                      strip->trailingAnchor().constraintEqualToAnchor(content().trailingAnchor()),
                      strip->topAnchor().constraintEqualToAnchor(content().topAnchor())});
        // Installed before the tabs are set, so the list may already hold entries when a test
        // begins. A test that counts events clears it first.
        strip->eventHandler = [this](const Event& event) { events.push_back(event); };
        // One title under the minimum width, one between the limits and one over the maximum. The
        // tests address them by these indexes and expect tab 0 to be selected at the start.
        strip->setTabs({item("A"), item("Main.storyboard"), item(longTitle)});
        strip->selectTab(0);
        settle();
    }
    void TearDown() override
    {
        window.setAppearance(nullptr);
        NSAnimationContext::setFinishesAnimationsImmediately(false);
        DocumentViewTest::TearDown();
    }

    DocumentTabBarItem item(const std::string& title) const
    {
        return {URL::fileURLWithPath(directory / title), title};
    }
    void settle()
    {
        // Pending events go first so that resizes reach the views, then layout is forced, then
        // whatever the layout itself posted is processed.
        QCoreApplication::processEvents();
        content().layoutSubtreeIfNeeded();
        QCoreApplication::processEvents();
    }
    DocumentTabBarTabViewItem& cell(long index)
    {
        // The reference form of the cast throws for an item of another class, so a test stops
        // there instead of reading the wrong type. The index has to belong to an existing tab.
        return dynamic_cast<DocumentTabBarTabViewItem&>(
            *strip->collectionView().itemAtIndexPath(NSIndexPath::indexPathForItem(index, 0)));
    }
    std::vector<CGFloat> widths()
    {
        std::vector<CGFloat> result;
        for (long index = 0; index < long(strip->tabs().size()); ++index) result.push_back(cell(index).view()->frame().size.width);
        return result;
    }
    // A point of the view as the content's widget sees it.
    QPoint inContent(NSView& view, const CGPoint& point)
    {
        CGPoint at = view.convertPointToView(point, &content());
        // Qt counts y from the top, an unflipped view from the bottom: in a content view 240 high,
        // y = 5 becomes 235.
        if (!content().isFlipped()) at.y = content().bounds().size.height - at.y;
        return QPoint(int(at.x), int(at.y));
    }
    void pointAt(NSView& view, const CGPoint& point)
    {
        // Moves go to the content's widget for every target, so entering one tab and leaving
        // another both follow from the position alone.
        QTest::mouseMove(&content(), inContent(view, point));
        QCoreApplication::processEvents();
    }
    void pointAway() { pointAt(content(), CGPoint(5, 5)); }
    // A click on the title, in the middle of the tab.
    void clickTitle(long index)
    {
        NSView& view = *cell(index).view();
        // Sent straight to the tab's own widget; the middle is the same point whichever way y
        // runs, so no conversion is needed.
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier,
                          QPoint(int(view.bounds().size.width / 2), int(view.bounds().size.height / 2)));
        settle();
    }

    DocumentsTabView* strip = nullptr;
    std::vector<Event> events;
};

TEST_F(DocumentsTabBarTest, TabsStayWithinTheirLimitsAndKeepTheirWidthWhenSelected)
{
    // Taken while tab 0 is selected, as the reference for every later selection and window size.
    const std::vector<CGFloat> before = widths();
    EXPECT_EQ(before[0], 60) << "a one-letter title gets the minimum";
    EXPECT_GT(before[1], 60);
    EXPECT_LT(before[1], 240);
    EXPECT_EQ(before[2], 240) << "the maximum";
    // The static calculation has to agree exactly with the width the strip really gave the cell.
    EXPECT_EQ(*DocumentTabBarTabViewItem::preferredWidth(item("Main.storyboard"), 24), before[1]);

    qo::Label& longLabel = cell(2).contentView().titleLabel();
    EXPECT_EQ(longLabel.stringValue(), longTitle);
    EXPECT_EQ(cell(2).contentView().toolTip(), longTitle) << "the tool tip is the whole title";
    EXPECT_EQ(longLabel.lineBreakMode(), NSLineBreakMode::byTruncatingTail);
    EXPECT_LT(longLabel.frame().size.width, longLabel.intrinsicContentSize().width) << "cut at the tail";

    // Starting from tab 0, the order 1, 2, 0 makes each click a real change of selection.
    for (long selected : {1L, 2L, 0L}) {
        SCOPED_TRACE(selected);
        clickTitle(selected);
        ASSERT_FALSE(events.empty());
        // Only the newest event is compared, because the list keeps growing from round to round.
        EXPECT_EQ(events.back(), Event::select(strip->tabs()[std::size_t(selected)], selected));
        // Selected and regular titles use different fonts, so a width measured with the font in
        // use could shift on selection. The exact comparison rules that out.
        EXPECT_EQ(widths(), before);
        for (long index = 0; index < 3; ++index) {
            DocumentTabBarTabViewItem& tab = cell(index);
            const bool isSelected = index == selected;
            EXPECT_EQ(tab.isSelected(), isSelected);
            EXPECT_EQ(tab.contentView().isSelected(), isSelected);
            EXPECT_EQ(tab.contentView().titleLabel().font(),
                      isSelected ? DocumentTabBarTabView::selectedFont() : DocumentTabBarTabView::regularFont());
        }
    }

    // The strip places its cells itself: the contents stay over them however the window resizes.
    for (CGFloat width : {700.0, 300.0, 480.0}) {
        // The tabs need more than 60 + 60 + 240 = 360 together, so at 300 they cannot all fit, and
        // still they must not be squeezed.
        window.setContentSize({width, 240});
        settle();
    }
    EXPECT_EQ(widths(), before);
    for (long index = 0; index < 3; ++index)
        EXPECT_EQ(cell(index).contentView().frame(), cell(index).view()->bounds()) << index;
    EXPECT_EQ(DocumentTabBarTabView::selectedFont().pointSize(), 10);
    EXPECT_EQ(DocumentTabBarTabView::regularFont().pointSize(), 10.5);
}

TEST_F(DocumentsTabBarTest, TheSelectedTabTakesTheWindowBackgroundAndTheOthersTheStripsInBothAppearances)
{
    clickTitle(1);
    struct Case {
        std::string_view appearance;
        // A fixed value, whereas the selected tab's colour is resolved from the window background
        // colour for each case.
        QColor unselected;
        const char* file;
    } cases[] = {
        {NSAppearanceNameAqua, QColor(0xE3, 0xE3, 0xE3), "documents-tab-bar-light.png"},
        {NSAppearanceNameDarkAqua, QColor(0x17, 0x17, 0x17), "documents-tab-bar-dark.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        window.setAppearance(NSAppearance::appearanceNamed(c.appearance));
        settle();
        const QImage image = grabToArtifact(*strip, c.file);
        const QColor selected = colourUnder(NSColor::windowBackgroundColor(), c.appearance);
        // With equal colours the comparison below could not tell a selected tab from the others,
        // so the test stops here.
        ASSERT_NE(selected, c.unselected);
        for (long index = 0; index < 3; ++index) {
            NSView& tab = *cell(index).view();
            // Left of the icon, clear of the separators between the tabs.
            const QRect corner = test::areaIn(*strip, tab, CGRect(2, 2, 2, 2));
            // Every pixel of the corner has to match within 2. Comparing with the rectangle's area
            // instead of a fixed 4 holds whatever size it has in the image.
            EXPECT_EQ(test::countNear(image, corner, index == 1 ? selected : c.unselected, 2), corner.width() * corner.height())
                << index << " " << image.pixelColor(corner.topLeft()).name().toStdString();
        }
        // The titles are set in the label colour over those backgrounds.
        const QRect title = test::areaIn(*strip, *cell(1).view(), cell(1).view()->bounds());
        EXPECT_GT(test::countNear(image, title, colourUnder(NSColor::labelColor(), c.appearance), 40), 10);
    }
}

TEST_F(DocumentsTabBarTest, ThePointerOverATabShowsItsCloseButtonInPlaceOfTheIconAndAClickOnItAsksToCloseThatTab)
{
    qo::CTabBarTabViewDefaultCloseView& second = cell(1).contentView().iconAndCloseButtonView();
    EXPECT_EQ(second.frame().size, DocumentTabBarTabView::iconSize);
    // Both views are checked, so a tab showing both or neither does not pass. A false result does
    // not say which view is wrong, hence the separate check of the close button before it is
    // clicked.
    auto showsIcon = [](qo::CTabBarTabViewDefaultCloseView& view) {
        return !view.fileIconImageView().isHidden() && view.closeButtonView().isHidden();
    };
    pointAway();
    for (long index = 0; index < 3; ++index) EXPECT_TRUE(showsIcon(cell(index).contentView().iconAndCloseButtonView())) << index;
    EXPECT_TRUE(second.fileIconImageView().image());

    NSView& tab = *cell(1).view();
    pointAt(tab, CGPoint(tab.bounds().midX(), tab.bounds().midY()));
    EXPECT_TRUE(second.isActive());
    EXPECT_FALSE(showsIcon(second));
    EXPECT_TRUE(showsIcon(cell(0).contentView().iconAndCloseButtonView())) << "only the tab under the pointer";
    grabToArtifact(*strip, "documents-tab-bar-hovered.png");

    pointAway();
    EXPECT_TRUE(showsIcon(second)) << "the icon comes back when the pointer leaves";

    pointAt(second, CGPoint(8, 8));
    ASSERT_FALSE(second.closeButtonView().isHidden());
    // Cleared after the hover, so the count below covers this one click.
    events.clear();
    QTest::mouseClick(&second.closeButtonView().contentView(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
    // The click also reaches the strip's selection before the button takes it.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), Event::close(strip->tabs()[1], 1));
    // A selection event may come first, but a second request to close would fail here.
    EXPECT_EQ(std::count(events.begin(), events.end(), Event::close(strip->tabs()[1], 1)), 1);
    EXPECT_EQ(strip->tabs().size(), 3u) << "the strip leaves closing to its owner";
}

TEST(DocumentsTabViewControllerTest, DocumentURLsAreThoseOfTheDocumentTabsInTheirOrder)
{
    test::application();
    DocumentsTabViewController tabs;
    EXPECT_TRUE(tabs.documentURLs().empty());

    const URL first = URL::fileURLWithPath("/tmp/First.xib");
    const URL second = URL::fileURLWithPath("/tmp/Second.storyboard");
    tabs.addTabViewItem(NSTabViewItem::tabViewItemWithViewController(std::make_shared<DocumentViewController>(first)));
    // A controller that is no document sits between the two: it has to be skipped without
    // disturbing the order, so three items give two URLs.
    tabs.addTabViewItem(NSTabViewItem::tabViewItemWithViewController(std::make_shared<NSViewController>()));
    tabs.addTabViewItem(NSTabViewItem::tabViewItemWithViewController(std::make_shared<DocumentViewController>(second)));
    EXPECT_EQ(tabs.documentURLs(), (std::vector<URL>{first, second}));

    DocumentsTabViewController onlyOthers;
    onlyOthers.addTabViewItem(NSTabViewItem::tabViewItemWithViewController(std::make_shared<NSViewController>()));
    EXPECT_TRUE(onlyOthers.documentURLs().empty());
}

}  // namespace
}  // namespace ondrix

/*
 * Tests the tab bar from its layout upwards. The layout tests drive
 * CTabBarViewCollectionViewLayout by hand, with Row standing in for both data source and delegate,
 * and compare frames without a window. The later ones use a whole TabBarView filled with Tab
 * values and TabCell cells; the TabBarShown fixture places it in a shown window, collects its
 * events and finishes animations at once, so that scroll positions can be read straight after a
 * click. Layout and cell placement are partly deferred, so these tests call `settle()` before they
 * read frames or cells. Nearly all numbers follow from separators one point wide around and
 * between the items.
 */
#include "vynUIReusable/AppKit/Custom/TabBar/TabBarView.h"

#include "ShownWindowTest.h"

#include "AppKit/NSColor.h"
#include "AppKitQt/NSWindow.h"
#include "TestSupportGui/Grabs.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C1View.h"

#include <QCoreApplication>
#include <QTest>
#include <QVariantAnimation>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace qo;

namespace {

struct Tab {
    std::string title;
    // 0 leaves the width to the layout.
    CGFloat width = 0;
    // Title and width both count. The bar is asked to select by value below, and a tab of the same
    // width with another title must not be found.
    friend bool operator==(const Tab&, const Tab&) = default;
};

class TabCell : public TabBarTabViewItem<Tab> {
public:
    // A width of 0 becomes nullopt, which means no preference, and is not passed on as a width of
    // zero. The second argument is ignored.
    static std::optional<CGFloat> preferredWidth(const Tab& tab, CGFloat)
    {
        return tab.width > 0 ? std::optional(tab.width) : std::nullopt;
    }
    // Keeps the title so that a test can tell which tab a cell shows after the others have moved.
    void update(const Tab& tab) override { title = tab.title; }

    std::string title;
};

using Bar = TabBarView<Tab, TabCell>;
using Event = Bar::Event;

std::vector<Tab> tabsOfWidths(const std::vector<CGFloat>& widths)
{
    std::vector<Tab> tabs;
    // The number in the title is the count before the new tab goes in, so the widths 30 and 500
    // become "tab 0" and "tab 1". Titles are thus unique within one list.
    for (CGFloat width : widths) tabs.push_back({"tab " + std::to_string(tabs.size()), width});
    return tabs;
}

// The item comes first and the section second, so `at(0, 1)` is the first item of the second
// section.
NSIndexPath at(long item, long section = 0) { return NSIndexPath::indexPathForItem(item, section); }

// Sections of items, each item as wide as the delegate says.
struct Row : NSCollectionViewDataSource, CTabBarViewCollectionViewLayoutDelegate {
    // One inner list for each section with one entry for each item. nullopt asks for the default
    // width, which shows as 80 in the cases below.
    std::vector<std::vector<std::optional<CGFloat>>> sections;
    std::vector<CGSize> toldSizes;

    long numberOfSectionsInCollectionView(NSCollectionView&) override { return long(sections.size()); }
    long numberOfItemsInSection(NSCollectionView&, long section) override
    {
        return long(sections[std::size_t(section)].size());
    }
    std::shared_ptr<NSCollectionViewItem> itemForRepresentedObjectAtIndexPath(NSCollectionView&, const NSIndexPath&) override
    {
        // The layout tests look at attributes only, so no cell is ever supplied.
        return nullptr;
    }
    std::optional<CGFloat> itemWidth(const NSIndexPath& path, CGFloat) override
    {
        // Not range checked: the layout may ask only for paths that the two counting methods above
        // have announced.
        return sections[std::size_t(path.section())][std::size_t(path.item())];
    }
    void contentSizeDidChange(const CGSize& size) override { toldSizes.push_back(size); }
};

std::vector<CGFloat> minXs(const NSCollectionViewLayoutAttributesList& list)
{
    std::vector<CGFloat> xs;
    for (const auto& attributes : list) xs.push_back(attributes->frame().minX());
    return xs;
}

std::vector<CGFloat> widths(const NSCollectionViewLayoutAttributesList& list)
{
    std::vector<CGFloat> result;
    for (const auto& attributes : list) result.push_back(attributes->frame().size.width);
    return result;
}

TEST(TabBarLayout, PlacesItemsInOneRowWithSeparatorsAroundEachSectionAndBetweenItems)
{
    const std::optional<CGFloat> none;
    // Each section is its items plus one separator more than it has items: three default items
    // give 3 * 80 + 4 = 244. Two sections of one give 2 * (80 + 2) = 164, with the closing
    // separator at 81 directly beside the opening one at 82. A section without items gets no
    // separators and no width.
    struct Case {
        const char* name;
        std::vector<std::vector<std::optional<CGFloat>>> sections;
        // Empty limits do not clamp. With 60 and 240 the widths 30 and 500 become 60 and 240, so
        // the row is 1 + 60 + 1 + 240 + 1 = 303. When the limits cross, the maximum wins: 100 and
        // 50 give 50 for each item, the default one included, and 3 * 50 + 4 = 154.
        std::optional<CGFloat> minimum, maximum;
        CGFloat contentWidth;
        std::vector<CGFloat> itemWidths;
        std::vector<CGFloat> separatorXs;
    } cases[] = {
        {"no sections", {}, {}, {}, 0, {}, {}},
        {"no items", {{}}, {}, {}, 0, {}, {}},
        {"one default item", {{none}}, {}, {}, 82, {80}, {0, 81}},
        {"three default items", {{none, none, none}}, {}, {}, 244, {80, 80, 80}, {0, 81, 162, 243}},
        {"two sections of one", {{none}, {none}}, {}, {}, 164, {80, 80}, {0, 81, 82, 163}},
        {"clamped to the limits", {{30, 500}}, 60, 240, 303, {60, 240}, {0, 61, 302}},
        {"crossed limits", {{30, 500, none}}, 100, 50, 154, {50, 50, 50}, {0, 51, 102, 153}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Row row;
        row.sections = c.sections;
        NSCollectionView view(CGRect(0, 0, 400, 24));
        auto layout = std::make_shared<CTabBarViewCollectionViewLayout>();
        // Delegate, limits and data source are all in place before `prepareLayout`, which computes
        // the widths from them. `row` is declared first and so outlives the view and the layout
        // that point to it.
        layout->setDelegate(&row);
        layout->setMinimumItemWidth(c.minimum);
        layout->setMaximumItemWidth(c.maximum);
        view.setCollectionViewLayout(layout);
        view.setDataSource(&row);
        layout->prepareLayout();

        EXPECT_EQ(layout->collectionViewContentSize(), (CGSize{c.contentWidth, 24}));
        EXPECT_EQ(widths(layout->cachedAttributes()), c.itemWidths);
        EXPECT_EQ(minXs(layout->decorationAttributes()), c.separatorXs);
        for (const auto& separator : layout->decorationAttributes()) {
            EXPECT_EQ(separator->frame().size, (CGSize{1, 24}));
            EXPECT_EQ(separator->representedElementCategory(),
                      NSCollectionViewLayoutAttributes::ElementCategory::decorationView);
        }
        // Only the last size told is compared, because setting up the view may already have caused
        // earlier passes.
        ASSERT_FALSE(row.toldSizes.empty());
        EXPECT_EQ(row.toldSizes.back(), layout->collectionViewContentSize());
        // The same width, computed without the caches.
        EXPECT_EQ(layout->calculateContentSize({500, 30}), (CGSize{c.contentWidth, 30}));
        // Detached while both ends still exist.
        view.setDataSource(nullptr);
    }
}

TEST(TabBarLayout, SeparatorsKindsAndLookupsFollowTheirIndexPaths)
{
    Row row;
    // One item, then two: enough to have a section that ends where another begins as well as a
    // separator between two items.
    row.sections = {{std::nullopt}, {std::nullopt, std::nullopt}};
    NSCollectionView view(CGRect(0, 0, 400, 24));
    auto layout = std::make_shared<CTabBarViewCollectionViewLayout>();
    auto red = NSColor::redColor();
    layout->setSeparatorColor(red);
    layout->setDelegate(&row);
    view.setCollectionViewLayout(layout);
    view.setDataSource(&row);
    layout->prepareLayout();

    const std::string firstLast = CTabBarViewCollectionViewLayout::firstLastSeparatorID;
    const std::string between = CTabBarViewCollectionViewLayout::separatorID;
    struct Expected {
        std::string kind;
        NSIndexPath path;
    };
    // Two items in the second section give three separators. The opening one and the one between
    // the items share the path of item 0, because a separator between items takes the path of the
    // item before it; the closing one takes the last item's path.
    std::vector<Expected> expected = {{firstLast, at(0, 0)}, {firstLast, at(0, 0)}, {firstLast, at(0, 1)},
                                      {between, at(0, 1)},   {firstLast, at(1, 1)}};
    const auto& separators = layout->decorationAttributes();
    // Fatal, as the loop indexes both lists with one counter.
    ASSERT_EQ(separators.size(), expected.size());
    for (std::size_t i = 0; i < separators.size(); ++i) {
        EXPECT_EQ(separators[i]->representedElementKind(), expected[i].kind) << i;
        EXPECT_EQ(separators[i]->indexPath(), expected[i].path) << i;
        // The colour lives only in the derived attributes, and that is the type a separator view
        // looks for.
        auto colored = std::dynamic_pointer_cast<ColoredCollectionViewLayoutAttributes>(separators[i]);
        ASSERT_TRUE(colored);
        EXPECT_EQ(colored->color, red);
    }

    // Only the index path is compared: the separator between items of section 1 answers its leading one.
    auto found = layout->layoutAttributesForDecorationViewOfKind(between, at(0, 1));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->representedElementKind(), firstLast);
    // The first section takes 1 + 80 + 1 = 82 points, so the second one opens at 82.
    EXPECT_EQ(found->frame().minX(), 82);
    EXPECT_FALSE(layout->layoutAttributesForDecorationViewOfKind(between, at(5, 1)));
    // 82 for the first section, then a separator, an item of 80 and another separator: 82 + 1 + 80
    // + 1 = 164.
    EXPECT_EQ(layout->layoutAttributesForItemAtIndexPath(at(1, 1))->frame(), CGRect(164, 0, 80, 24));
    EXPECT_FALSE(layout->layoutAttributesForItemAtIndexPath(at(2, 1)));

    // Items first, then separators, each of those meeting the rectangle.
    auto elements = layout->layoutAttributesForElementsInRect(CGRect(81.5, 0, 1, 24));
    // The rectangle runs from 81.5 to 82.5. It meets the separators at 81 to 82 and 82 to 83,
    // while the items beside them end at 81 and start at 83, so none of them is in the answer.
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[0]->indexPath(), at(0, 0));
    EXPECT_EQ(elements[0]->frame().minX(), 81);
    EXPECT_EQ(elements[1]->frame().minX(), 82);

    // Only a change of height invalidates.
    EXPECT_FALSE(layout->shouldInvalidateLayoutForBoundsChange(CGRect(0, 0, 900, 24)));
    // The width is the same as before and only the height differs, 30 against 24. The line before
    // it shows the reverse, where a new width alone changes nothing in a single row.
    EXPECT_TRUE(layout->shouldInvalidateLayoutForBoundsChange(CGRect(0, 0, 400, 30)));
    view.setDataSource(nullptr);

    // Without a collection view everything stays zero and the delegate hears nothing.
    CTabBarViewCollectionViewLayout alone;
    Row silent;
    alone.setDelegate(&silent);
    alone.prepareLayout();
    EXPECT_EQ(alone.collectionViewContentSize(), CGSize());
    EXPECT_TRUE(silent.toldSizes.empty());
    // The height is zero as well: without a collection view the size passed in is not echoed.
    EXPECT_EQ(alone.calculateContentSize({100, 24}), CGSize());
}

TEST(TabBarSeparator, TakesTheColourOnlyFromColouredAttributes)
{
    CTabBarSeparatorView separator;
    auto colored = std::make_shared<ColoredCollectionViewLayoutAttributes>();
    colored->color = NSColor::colorWithRed(0, 0, 1, 1);
    separator.applyLayoutAttributes(colored);
    EXPECT_EQ(separator.backgroundColor(), colored->color);
    // Plain attributes take the earlier colour away, so a view that is used again does not keep
    // the colour of its former place.
    separator.applyLayoutAttributes(std::make_shared<NSCollectionViewLayoutAttributes>());
    EXPECT_FALSE(separator.backgroundColor());
}

TEST(TabBarWidths, TheLayoutClampsOnlyOnceTheLimitsAreAssigned)
{
    auto bar = make<Bar>();
    // The bar reports 140 and 200 from the start, but its layout has no limits yet. That is why
    // the widths 30 and 500 come through unclamped until the setters are called.
    EXPECT_EQ(bar->minimumItemWidth(), 140);
    EXPECT_EQ(bar->maximumItemWidth(), 200);
    EXPECT_FALSE(bar->gridLayout()->minimumItemWidth());
    EXPECT_FALSE(bar->gridLayout()->maximumItemWidth());
    bar->setTabs(tabsOfWidths({30, 500}));
    // Asks the collection view afresh at each call, so it shows the widths after the latest change
    // of the limits and not frames kept from before.
    auto width = [&](long item) { return bar->collectionView().layoutAttributesForItemAtIndexPath(at(item))->frame().size.width; };
    EXPECT_EQ(width(0), 30);
    EXPECT_EQ(width(1), 500);

    bar->setMinimumItemWidth(60);
    bar->setMaximumItemWidth(240);
    // The setter hands the value on to the layout; from here on 30 becomes 60 and 500 becomes 240.
    EXPECT_EQ(bar->gridLayout()->minimumItemWidth(), 60);
    EXPECT_EQ(width(0), 60);
    EXPECT_EQ(width(1), 240);
}

TEST(TabBarView, IsBuiltAsTheStackOfItsScrollViewWithTheIntrinsicHeightOfTheBar)
{
    auto bar = make<Bar>();
    EXPECT_EQ(bar->frame(), CGRect(0, 0, 320, 24));
    EXPECT_EQ(bar->intrinsicContentSize().height, 24);
    bar->setTabBarHeight(30);
    EXPECT_EQ(bar->intrinsicContentSize().height, 30);
    // The new bar height moves the intrinsic size only; the default frame size stays at 24.
    EXPECT_EQ(bar->defaultFrameSize(), (CGSize{320, 24}));
    // No supplementary view has been set, so the scroll view is the only one arranged.
    EXPECT_EQ(bar->stackView().arrangedSubviews(), std::vector<NSView*>{&bar->scrollView()});
    EXPECT_EQ(bar->scrollView().contentView(), &bar->clipView());
    // The scroll view scrolls the container, and the collection view sits inside that.
    EXPECT_EQ(bar->scrollView().documentView(), &bar->collectionContainerView());
    EXPECT_EQ(bar->collectionView().superview(), &bar->collectionContainerView());
    EXPECT_TRUE(bar->clipView().isFlipped());
    EXPECT_EQ(bar->collectionView().collectionViewLayout(), bar->gridLayout());
    EXPECT_EQ(bar->cellID().rawValue, "cid.tabView");
}

class TabBarShown : public ShownWindowTest {
protected:
    void SetUp() override
    {
        ShownWindowTest::SetUp();
        // A setting shared by all animations, so `TearDown` switches it back before the window
        // closes. The test that looks at a running animation turns it off itself.
        NSAnimationContext::setFinishesAnimationsImmediately(true);
    }
    void TearDown() override
    {
        NSAnimationContext::setFinishesAnimationsImmediately(false);
        ShownWindowTest::TearDown();
    }

    // Builds a bar of the given width at the top left of the window, with or without the two
    // supplementary views, and returns it laid out. The content view owns the bar afterwards, so
    // the reference holds as long as the window does.
    Bar& addBar(CGFloat width, bool arrows)
    {
        auto made = make<Bar>();
        if (arrows) {
            made->setLeadingSupplementaryView(arrow());
            made->setTrailingSupplementaryView(arrow());
        }
        // Set before the bar is shown, so `events` has each event from the start, and a test can
        // also prove that none came.
        made->eventHandler = [this](const Event& event) { events.push_back(event); };
        Bar& bar = add(std::move(made));
        // Placed by its owner with Auto Layout; its height is its intrinsic one.
        NSView& content = *window.contentView();
        NSLayoutConstraint::activateConstraints({bar.leadingAnchor().constraintEqualToAnchor(content.leadingAnchor()),
                                                 bar.topAnchor().constraintEqualToAnchor(content.topAnchor()),
                                                 bar.widthAnchor().constraintEqualToConstant(width)});
        settle();
        return bar;
    }
    static std::unique_ptr<NSView> arrow()
    {
        auto view = make<C1View>();
        // 20 points wide: with both views visible a bar of 300 leaves 300 - 2 * 20 = 260 for the
        // scroll view.
        view->setIntrinsicContentSize(CGSize{20, 24});
        return view;
    }
    // The deferred layout passes and cell placements.
    void settle()
    {
        // Events are processed on both sides of the layout: first what is already waiting, then
        // what the layout pass itself has put off.
        QCoreApplication::processEvents();
        window.contentView()->layoutSubtreeIfNeeded();
        QCoreApplication::processEvents();
    }
    static CGFloat originX(Bar& bar) { return bar.clipView().bounds().origin.x; }
    static bool animating(Bar& bar)
    {
        // Looks for the animation by object name among the clip view's direct children; an empty
        // result means that nothing is scrolling.
        return !bar.clipView().findChildren<QVariantAnimation*>("boundsOrigin", Qt::FindDirectChildrenOnly).isEmpty();
    }
    // Dereferences the item unchecked, so the tab must already have a cell: call `settle()` after
    // setting the tabs, and ask only for tabs that are on screen.
    static NSView& cellView(Bar& bar, long item) { return *bar.collectionView().itemAtIndexPath(at(item))->view(); }

    std::vector<Event> events;
};

TEST_F(TabBarShown, ShowsTheSupplementaryViewsOnlyWhileTheRowIsWiderThanTheBar)
{
    Bar& bar = addBar(300, true);
    // Settles first, then checks that both views agree, so each use below also proves that they
    // are shown and hidden together.
    auto hidden = [&] {
        settle();
        EXPECT_EQ(bar.leadingSupplementaryView()->isHidden(), bar.trailingSupplementaryView()->isHidden());
        return bar.leadingSupplementaryView()->isHidden();
    };
    EXPECT_TRUE(hidden());
    // Hidden views take up no room, so the scroll view has the full width.
    EXPECT_EQ(bar.scrollView().frame().size.width, 300);

    // 1 + 99 + 100 + 100 = 300: as wide as the bar is not overflowing.
    bar.setTabs(tabsOfWidths({98, 99, 99}));
    EXPECT_TRUE(hidden());
    EXPECT_EQ(bar.gridLayout()->collectionViewContentSize().width, 300);
    EXPECT_EQ(bar.scrollView().frame().size.width, 300);

    bar.setTabs(tabsOfWidths({98, 99, 99, 50}));
    // The fourth tab adds 50 and a separator: 300 + 51 = 351, wider than the bar. The row is
    // measured against the bar's whole width of 300; the room left once the views appear is 260.
    EXPECT_FALSE(hidden());
    EXPECT_EQ(bar.scrollView().frame(), CGRect(20, 0, 260, 24));
    EXPECT_EQ(bar.collectionContainerView().frame().size, (CGSize{351, 24}));

    bar.setTabs({});
    EXPECT_TRUE(hidden());
    // Emptying the tabs gives the room back, so the change works in both directions.
    EXPECT_EQ(bar.scrollView().frame().size.width, 300);

    EXPECT_EQ(bar.leadingSupplementaryView()->toolTip(),
              "Click: to scroll to the previous tab\n\u2318 + Click: to scroll to the first tab");
    EXPECT_EQ(bar.trailingSupplementaryView()->toolTip(),
              "Click: to scroll to the next tab\n\u2318 + Click: to scroll to the last tab");
}

TEST_F(TabBarShown, DrawsItsSeparatorsAndBackgroundInTheColoursGiven)
{
    Bar& bar = addBar(300, true);
    auto separator = NSColor::colorWithRed(0.8, 0.2, 0.1, 1);
    auto background = NSColor::colorWithRed(0.1, 0.6, 0.3, 1);
    bar.setSeparatorColor(separator);
    bar.setBackgroundColor(background);
    bar.setTabs(tabsOfWidths({98, 99, 99}));
    settle();
    QImage image = testsupport::grabToArtifact(bar, "tab-bar.png");
    // Fatal, and at one pixel to a point, because the columns read below go up to 299.
    ASSERT_EQ(image.width(), 300);

    // Allows a difference of 2 in each channel, since a fraction such as 0.1 * 255 = 25.5 may be
    // rounded either way.
    auto near = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) < 3 && std::abs(a.green() - b.green()) < 3 && std::abs(a.blue() - b.blue()) < 3;
    };
    const QColor separatorPixel = QColor::fromRgbF(0.8f, 0.2f, 0.1f);
    const QColor backgroundPixel = QColor::fromRgbF(0.1f, 0.6f, 0.3f);
    // The separators lie at 0, then 1 + 98 = 99, 100 + 99 = 199 and 200 + 99 = 299. The columns on
    // the next line include those right beside them, so a separator two pixels wide would be
    // noticed.
    for (int x : {0, 99, 199, 299}) EXPECT_TRUE(near(image.pixelColor(x, 12), separatorPixel)) << x;
    for (int x : {1, 50, 98, 100, 150, 298}) EXPECT_TRUE(near(image.pixelColor(x, 12), backgroundPixel)) << x;
    // Neither given colour is high in red and blue together, so a pixel like this would come from
    // some colour other than the two set here.
    EXPECT_EQ(testsupport::countPixels(image, [](const QColor& c) { return c.red() > 200 && c.blue() > 200 && c.green() < 60; }), 0);
}

TEST_F(TabBarShown, AClickOnATabAlignsItsLeftEdgeAndSelectingInCodeItsRightEdge)
{
    Bar& bar = addBar(200, false);
    bar.setTabs(tabsOfWidths({100, 400, 100}));
    settle();
    // Tab 1 covers 102 to 502, so at 150 it fills the whole width of 200 and both its edges are
    // out of sight. Either alignment then has to scroll.
    bar.clipView().scrollToPoint({150, 0});
    settle();
    ASSERT_EQ(originX(bar), 150);

    QTest::mouseClick(&cellView(bar, 1), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    // The left edge of tab 1: separator, 100, separator.
    EXPECT_EQ(originX(bar), 102);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], Event::select(bar.tabs()[1], 1));
    EXPECT_EQ(bar.collectionView().selectionIndexPaths(), std::set<NSIndexPath>{at(1)});

    // Back to the same start, so that the two ways of selecting can be compared.
    bar.clipView().scrollToPoint({150, 0});
    bar.selectTab(1);
    // The right edge of tab 1 meets the right edge of the bar: 502 - 200 = 302.
    EXPECT_EQ(originX(bar), 302);
    bar.selectTab(Tab{"tab 0", 100});
    // Seen from 302, tab 0 lies to the left. The row stops at that tab's left edge, 1, and not at
    // 0, so the first separator stays out of view.
    EXPECT_EQ(originX(bar), 1);
    EXPECT_EQ(bar.collectionView().selectionIndexPaths(), std::set<NSIndexPath>{at(0)});
    // An index past the end and a tab that is not in the bar are both ignored: position and
    // selection stay as they were.
    bar.selectTab(3);
    bar.selectTab(Tab{"elsewhere", 100});
    EXPECT_EQ(originX(bar), 1);
    // Still the one event of the click: selecting in code reports nothing.
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(TabBarShown, ClicksOnTheSupplementaryViewsScrollByOneTabOrToTheEndsAndAreReported)
{
    Bar& bar = addBar(300, true);
    bar.setTabs(tabsOfWidths({100, 100, 100, 100, 100}));
    settle();
    // The row is 5 * 100 + 6 = 506 wide and overflows 300, so the views are there to be clicked.
    ASSERT_FALSE(bar.leadingSupplementaryView()->isHidden());
    NSView& leading = *bar.leadingSupplementaryView();
    NSView& trailing = *bar.trailingSupplementaryView();
    using Kind = Event::Kind;

    // Plain clicks: the next tab's right edge, then the previous tab's left edge.
    QTest::mouseClick(&trailing, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // Tab n starts at 1 + 101 * n. At origin 0 the view ends at 260, which cuts tab 2, lying from
    // 203 to 303; its right edge is brought to the border, 303 - 260 = 43.
    EXPECT_EQ(originX(bar), 303 - 260);
    QTest::mouseClick(&leading, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // At 43 it is tab 0, from 1 to 101, that is cut on the left, so the row goes to its left edge.
    EXPECT_EQ(originX(bar), 1);

    // Command-clicks go to the ends and are reported as well.
    QTest::mouseClick(&trailing, Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
    // The far end of the row, 506 - 260 = 246, which includes the last separator.
    EXPECT_EQ(originX(bar), 506 - 260);
    QTest::mouseClick(&leading, Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
    // The start of the row is 0 and not the 1 of the plain click, so the first separator is
    // visible again.
    EXPECT_EQ(originX(bar), 0);
    // Tab 0 fully visible: nothing to scroll, still reported.
    QTest::mouseClick(&leading, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(originX(bar), 0);

    std::vector<Kind> kinds;
    for (const Event& event : events) kinds.push_back(event.kind);
    // Five clicks give five events in order. The event does not tell a plain click from one with
    // the modifier.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::trailingSupplementaryViewDidClicked, Kind::leadingSupplementaryViewDidClicked,
                                        Kind::trailingSupplementaryViewDidClicked, Kind::leadingSupplementaryViewDidClicked,
                                        Kind::leadingSupplementaryViewDidClicked}));

    // At the ends nothing starts; elsewhere a quarter-second ease-out runs.
    NSAnimationContext::setFinishesAnimationsImmediately(false);
    bar.scrollToStart();
    EXPECT_FALSE(animating(bar));
    // 246 is the end already reached above, so `scrollToEnd` has nothing left to do.
    bar.clipView().scrollToPoint({246, 0});
    bar.scrollToEnd();
    EXPECT_FALSE(animating(bar));
    bar.scrollToStart();
    auto running = bar.clipView().findChildren<QVariantAnimation*>("boundsOrigin", Qt::FindDirectChildrenOnly);
    // Fatal, because the list is indexed next; it also shows that a single animation does the
    // scrolling.
    ASSERT_EQ(running.size(), 1);
    EXPECT_EQ(running[0]->duration(), 250);
    // A linear curve would be at 0.25 after a quarter of the time. More than 0.35 means that it
    // starts fast and slows down.
    EXPECT_GT(running[0]->easingCurve().valueForProgress(0.25), 0.25 + 0.1);
    // Waiting for the end also lets the animation finish before the fixture is torn down.
    EXPECT_TRUE(QTest::qWaitFor([&] { return originX(bar) == 0; }, 2000));
}

TEST_F(TabBarShown, RemovingATabLeavesOneTabAndOneCellLessAndCellsReportTheirNewIndex)
{
    Bar& bar = addBar(300, false);
    bar.setTabs(tabsOfWidths({50, 50, 50}));
    settle();
    // A copy, since the bar's own list is about to change and the removed tab's neighbours are
    // compared later.
    const std::vector<Tab> three = bar.tabs();

    // Indexes beyond either end change nothing.
    bar.removeTab(3);
    bar.removeTab(-1);
    EXPECT_EQ(bar.tabs(), three);

    bar.removeTab(1);
    settle();
    EXPECT_EQ(bar.tabs(), (std::vector<Tab>{three[0], three[2]}));
    // Data source and visible cells are counted separately, because a cell left on screen would
    // not show in the number of items.
    EXPECT_EQ(bar.collectionView().numberOfItemsInSection(0), 2);
    EXPECT_EQ(bar.collectionView().visibleItems().size(), 2u);
    // Removing in code is not reported; only the cell's close action is.
    EXPECT_TRUE(events.empty());

    auto* cell = dynamic_cast<TabCell*>(bar.collectionView().itemAtIndexPath(at(1)));
    ASSERT_TRUE(cell);
    // The cell at index 1 now shows what used to be the third tab.
    EXPECT_EQ(cell->title, "tab 2");
    // Fired directly, as TabCell has no close button to click.
    cell->onClose.fire();
    ASSERT_EQ(events.size(), 1u);
    // The index is looked up as it is now, 1, and not the 2 the tab had when its cell was first
    // placed.
    EXPECT_EQ(events[0], Event::close(three[2], 1));
    // Closing is only reported.
    EXPECT_EQ(bar.tabs().size(), 2u);
}

}  // namespace

/*
 * Tests NSCollectionView and its grid layout with small doubles that record what they are told. A
 * Fixture joins a Source, a layout and a view: the view asks the Source for counts and items and
 * the layout for frames, and the tests compare both with what is on show. Tests that change the
 * data set Source::count before they call reloadData or deleteItemsAtIndexPaths, so that the view
 * finds the new count when it asks. RowLayout supplies separators as decoration views, while
 * oneRow gives a plain grid where only items matter.
 */
#include "Artifacts.h"

#include "AppKit/Layout/LayoutLog.h"
#include "AppKitQt/NSCollectionView.h"
#include "AppKitQt/NSGraphicsContext.h"
#include "AppKitGui/QtConversions.h"
#include "Foundation/NSException.h"
#include "TestSupportGui/Grabs.h"

#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const NSUserInterfaceItemIdentifier cellID("cid.cell");
const std::string edgeKind = "separator.edge";
const std::string innerKind = "separator.inner";

// Carries a colour from the layout to the decoration view; the collection view passes it on
// without knowing of it.
class ColouredAttributes : public NSCollectionViewLayoutAttributes {
public:
    NSColor::Ptr colour;
};

class SeparatorView : public NSView, public NSCollectionViewElement {
public:
    void applyLayoutAttributes(const std::shared_ptr<NSCollectionViewLayoutAttributes>& attributes) override
    {
        applied = attributes;
        // Plain attributes fail the cast and leave the colour null, and then drawRect paints
        // nothing.
        auto coloured = std::dynamic_pointer_cast<ColouredAttributes>(attributes);
        colour = coloured ? coloured->colour : nullptr;
    }
    void prepareForReuse() override { ++reuses; }
    void drawRect(const CGRect&) override
    {
        if (!colour) return;
        if (auto cg = colour->cgColor()) currentPainter().fillRect(QRectF(0, 0, frame().size.width, frame().size.height), toQColor(*cg));
    }

    std::shared_ptr<NSCollectionViewLayoutAttributes> applied;
    NSColor::Ptr colour;
    int reuses = 0;
};

// One row of items, each `itemWidth` wide and as high as the view, with a separator before, between and
// after them; the outer ones of one kind, the inner ones of another.
class RowLayout : public NSCollectionViewLayout {
public:
    RowLayout()
    {
        registerClassForDecorationViewOfKind<SeparatorView>(edgeKind);
        registerClassForDecorationViewOfKind<SeparatorView>(innerKind);
    }

    // Rebuilds the row from left to right, starting over so that a second call doesn't add to the
    // first. With three items and the default widths, separators land at 0, 81, 162 and 243 and
    // items at 1, 82 and 163, for a width of 244. Without a collection view, or with no items, the
    // lists stay empty and the width is 0.
    void prepareLayout() override
    {
        ++preparations;
        items.clear();
        separators.clear();
        contentSize = {};
        if (!collectionView()) return;
        CGFloat height = collectionView()->bounds().size.height, x = 0;
        // Places a separator at x and moves x past it; x is captured by reference, so items and
        // separators share one running position.
        auto separator = [&](const std::string& kind, long item) {
            auto attributes = NSCollectionViewLayoutAttributes::layoutAttributesForDecorationViewOfKind<ColouredAttributes>(
                kind, NSIndexPath::indexPathForItem(item, 0));
            attributes->setFrame(CGRect(x, 0, separatorWidth, height));
            attributes->colour = colour;
            separators.push_back(attributes);
            x += separatorWidth;
        };
        long count = collectionView()->numberOfItemsInSection(0);
        for (long item = 0; item < count; ++item) {
            if (item == 0) separator(edgeKind, 0);
            auto attributes = NSCollectionViewLayoutAttributes::layoutAttributesForItemWithIndexPath(
                NSIndexPath::indexPathForItem(item, 0));
            attributes->setFrame(CGRect(x, 0, itemWidth, height));
            items.push_back(attributes);
            x += itemWidth;
            // A separator takes the index path of the item before it, and the one before the first
            // item takes path 0. A single item therefore has two edge separators that agree in
            // kind and path and differ only in frame.
            separator(item < count - 1 ? innerKind : edgeKind, item);
        }
        contentSize = {x, height};
    }
    CGSize collectionViewContentSize() const override { return contentSize; }
    bool shouldInvalidateLayoutForBoundsChange(const CGRect& bounds) override
    {
        // A new width moves nothing in the row, but item and separator heights are copied from the
        // view's height, so a change there makes the attributes stale.
        return bounds.size.height != contentSize.height;
    }
    NSCollectionViewLayoutAttributesList layoutAttributesForElementsInRect(const CGRect& rect) override
    {
        NSCollectionViewLayoutAttributesList found;
        for (const auto& list : {items, separators})
            for (const auto& attributes : list)
                if (attributes->frame().intersects(rect)) found.push_back(attributes);
        return found;
    }
    std::shared_ptr<NSCollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(const NSIndexPath& path) override
    {
        for (const auto& attributes : items)
            if (attributes->indexPath() == path) return attributes;
        return nullptr;
    }

    CGFloat separatorWidth = 1;
    CGFloat itemWidth = 80;
    NSColor::Ptr colour = NSColor::colorWithRed(1, 0, 0, 1);
    CGSize contentSize;
    NSCollectionViewLayoutAttributesList items;
    NSCollectionViewLayoutAttributesList separators;
    int preparations = 0;
};

class Cell : public NSCollectionViewItem {
public:
    Cell() { ++made; }
    void loadView() override
    {
        auto* view = new NSView;
        view->setWantsLayer(true);
        view->layer()->setBackgroundColor(CGColor::sRGB(0.8, 0.85, 0.95, 1));
        setView(view);
    }
    bool isSelected() const override { return NSCollectionViewItem::isSelected(); }
    void setSelected(bool selected) override
    {
        NSCollectionViewItem::setSelected(selected);
        selectionCalls.push_back(selected);
    }
    void prepareForReuse() override
    {
        ++reuses;
        // Set here and cleared by Source when it hands the cell out, so the flag says whether this
        // reuse was prepared.
        prepared = true;
    }
    void viewDidAppear() override
    {
        ++appearances;
        layoutsAtAppearance = layouts;
    }
    void viewDidLayout() override { ++layouts; }

    // Counts constructions across the tests in the process, so a test that reads it sets it to 0
    // first.
    static inline int made = 0;
    int appearances = 0;
    int layouts = 0;
    int layoutsAtAppearance = 0;
    int reuses = 0;
    bool prepared = false;
    int handedOut = 0;
    std::vector<bool> selectionCalls;
};

class Source : public NSCollectionViewDataSource, public NSCollectionViewDelegate {
public:
    explicit Source(long count) : count(count) {}
    long numberOfItemsInSection(NSCollectionView&, long) override { return count; }
    std::shared_ptr<NSCollectionViewItem> itemForRepresentedObjectAtIndexPath(NSCollectionView& view,
                                                                              const NSIndexPath& path) override
    {
        // This may return a new cell or a used one. handedOut tells them apart: 0 means a cell not
        // given out before, which needs no preparation.
        auto item = view.makeItemWithIdentifier(cellID, path);
        auto* cell = dynamic_cast<Cell*>(item.get());
        // Every item handed out again was prepared for it first.
        if (cell->handedOut > 0 && !cell->prepared) ++unpreparedReuses;
        ++cell->handedOut;
        cell->prepared = false;
        return item;
    }
    void collectionViewDidSelectItemsAtIndexPaths(NSCollectionView&, const std::set<NSIndexPath>& paths) override
    {
        selected.push_back(paths);
    }

    long count;
    int unpreparedReuses = 0;
    std::vector<std::set<NSIndexPath>> selected;
};

NSIndexPath path(long item) { return NSIndexPath::indexPathForItem(item, 0); }

// Decoration views are found among the subviews, where the order needn't follow position, so they
// are sorted by x. Hidden ones are left out, as they are not on show.
std::vector<SeparatorView*> shownSeparators(NSCollectionView& view)
{
    std::vector<SeparatorView*> found;
    for (NSView* subview : view.subviews())
        if (auto* separator = dynamic_cast<SeparatorView*>(subview); separator && !separator->isHidden())
            found.push_back(separator);
    std::sort(found.begin(), found.end(),
              [](SeparatorView* a, SeparatorView* b) { return a->frame().minX() < b->frame().minX(); });
    return found;
}

// Holds what a test needs around one collection view. Members are destroyed in reverse order of
// declaration, so root, with the view inside it, goes before source, which the view uses as data
// source and delegate. root is 320 by 24 whatever the view's frame, and so bounds what is visible.
struct Fixture {
    explicit Fixture(long count, std::shared_ptr<NSCollectionViewLayout> layout, CGRect frame = CGRect(0, 0, 320, 24))
        : source(count), view(new NSCollectionView(frame))
    {
        root->addSubview(view);
        view->registerClassForItemWithIdentifier<Cell>(cellID);
        view->setCollectionViewLayout(std::move(layout));
        view->setDataSource(&source);
        view->setDelegate(&source);
    }
    Source source;
    std::unique_ptr<NSView> root{whiteBackground(CGRect(0, 0, 320, 24))};
    NSCollectionView* view;
};

// Equal minimum and maximum sizes fix the item size, and with zero spacing item n starts at n
// times the width. Limiting the rows to one makes the layout grow sideways instead of wrapping.
std::shared_ptr<NSCollectionViewGridLayout> oneRow(CGSize itemSize)
{
    auto layout = std::make_shared<NSCollectionViewGridLayout>();
    layout->setMaximumNumberOfRows(1);
    layout->setMinimumItemSize(itemSize);
    layout->setMaximumItemSize(itemSize);
    layout->setMinimumInteritemSpacing(0);
    layout->setMinimumLineSpacing(0);
    return layout;
}

} // namespace

TEST(NSCollectionView, ARowLayoutPlacesItemsAndDecorationsFromItsAttributes)
{
    auto layout = std::make_shared<RowLayout>();
    Fixture f(3, layout);
    std::vector<CGFloat> xs;
    for (NSCollectionViewItem* item : f.view->visibleItems()) {
        xs.push_back(item->view()->frame().minX());
        EXPECT_EQ(item->view()->frame().size, CGSize(80, 24));
        EXPECT_EQ(item->collectionView(), f.view);
    }
    EXPECT_EQ(xs, (std::vector<CGFloat>{1, 82, 163}));
    EXPECT_EQ(layout->collectionViewContentSize().width, 244);
    EXPECT_EQ(f.view->frame().size, CGSize(320, 24));
    EXPECT_EQ(shownSeparators(*f.view).size(), 4u);
    testsupport::grabToArtifact(*f.root, "collectionview-row-three.png");
    // Items are told that they appear, after a first layout of their views, and of later layouts.
    f.root->layoutSubtreeIfNeeded();
    for (NSCollectionViewItem* item : f.view->visibleItems()) {
        EXPECT_EQ(static_cast<Cell*>(item)->appearances, 1);
        EXPECT_GE(static_cast<Cell*>(item)->layoutsAtAppearance, 1);
        EXPECT_GE(static_cast<Cell*>(item)->layouts, 1);
    }

    // One item: two decorations of the same kind and index path, each with its own view.
    f.source.count = 1;
    f.view->reloadData();
    QImage grab = testsupport::grabToArtifact(*f.root, "collectionview-row-separators.png");
    auto separators = shownSeparators(*f.view);
    ASSERT_EQ(separators.size(), 2u);
    EXPECT_EQ(separators[0]->frame().minX(), 0);
    EXPECT_EQ(separators[1]->frame().minX(), 81);
    for (std::size_t i = 0; i < 2; ++i) {
        // Pointer equality shows that the views got the layout's own objects, in order, though
        // kind and path can't tell the two apart.
        EXPECT_EQ(separators[i]->applied, layout->separators[i]);
        EXPECT_EQ(*separators[i]->applied->representedElementKind(), edgeKind);
        EXPECT_EQ(separators[i]->applied->indexPath(), path(0));
        EXPECT_EQ(separators[i]->colour, layout->colour);
    }
    EXPECT_EQ(grab.pixelColor(0, 12), QColor(Qt::red));
    EXPECT_EQ(grab.pixelColor(81, 12), QColor(Qt::red));
    EXPECT_NE(grab.pixelColor(40, 12), QColor(Qt::red));
}

TEST(NSCollectionView, ScrollingThroughManyItemsReusesAFewViews)
{
    Cell::made = 0;
    Fixture f(200, oneRow({80, 24}), CGRect(0, 0, 200 * 80, 24));
    EXPECT_EQ(f.view->frame().size.width, 16000);
    int visibleAtStart = int(f.view->visibleItems().size());
    EXPECT_EQ(visibleAtStart, 4);
    f.view->reloadData();
    // Moving root's bounds origin scrolls the view under it. Steps of 30, less than an item's 80,
    // bring items in one at a time; the last step of the loop is 15660, so the end position of
    // 15680 is set separately.
    for (CGFloat x = 0; x < 16000 - 320; x += 30) f.root->setBoundsOrigin({x, 0});
    f.root->setBoundsOrigin({16000 - 320, 0});
    f.view->reloadData();

    // Between item edges a fifth item is partly visible, for instance at x 30, where items 0 to 4
    // show. The allowance of two extra cells covers that and stays far from 200.
    EXPECT_LE(Cell::made, visibleAtStart + 2);
    EXPECT_EQ(f.source.unpreparedReuses, 0);
    EXPECT_EQ(f.view->indexPathsForVisibleItems(), (std::set<NSIndexPath>{path(196), path(197), path(198), path(199)}));
    int reuses = 0;
    for (NSCollectionViewItem* item : f.view->visibleItems()) reuses += static_cast<Cell*>(item)->reuses;
    EXPECT_GT(reuses, 0);
}

TEST(NSCollectionView, AnUnregisteredIdentifierIsAClearError)
{
    NSCollectionView view;
    try {
        view.makeItemWithIdentifier(NSUserInterfaceItemIdentifier("cid.missing"), path(0));
        FAIL() << "no exception";
    } catch (const NSException& error) {
        EXPECT_NE(std::string(error.what()).find("cid.missing"), std::string::npos) << error.what();
    }
}

TEST(NSCollectionView, AClickSelectsTheItemAndTellsTheDelegateOnce)
{
    Fixture f(3, oneRow({80, 24}));
    f.view->setSelectable(true);
    f.view->setSelectionIndexPaths({path(0)});
    auto* first = static_cast<Cell*>(f.view->itemAtIndexPath(path(0)));
    auto* third = static_cast<Cell*>(f.view->itemAtIndexPath(path(2)));
    ASSERT_TRUE(first && third);
    EXPECT_TRUE(first->isSelected());
    // Selecting in code tells the delegate nothing.
    EXPECT_TRUE(f.source.selected.empty());

    QTest::mouseClick(third->view(), Qt::LeftButton, {}, QPoint(40, 12));
    EXPECT_EQ(f.view->selectionIndexPaths(), std::set<NSIndexPath>{path(2)});
    EXPECT_EQ(third->selectionCalls, std::vector<bool>{true});
    EXPECT_FALSE(first->isSelected());
    EXPECT_EQ(first->selectionCalls.back(), false);
    ASSERT_EQ(f.source.selected.size(), 1u);
    EXPECT_EQ(f.source.selected[0], std::set<NSIndexPath>{path(2)});

    // Empty space: the selection stays while empty selection is off, and goes when it is on.
    f.view->setAllowsEmptySelection(false);
    // Three items of 80 end at x 240, so 300 is past the last one.
    QTest::mouseClick(f.view, Qt::LeftButton, {}, QPoint(300, 12));
    EXPECT_EQ(f.view->selectionIndexPaths(), std::set<NSIndexPath>{path(2)});
    f.view->setAllowsEmptySelection(true);
    QTest::mouseClick(f.view, Qt::LeftButton, {}, QPoint(300, 12));
    EXPECT_TRUE(f.view->selectionIndexPaths().empty());
    EXPECT_FALSE(third->isSelected());
    EXPECT_EQ(f.source.selected.size(), 1u);
}

TEST(NSCollectionView, AReloadInsideABatchSupersedesItsDelete)
{
    Fixture f(3, std::make_shared<RowLayout>());
    int completions = 0;
    f.view->performBatchUpdates(
        [&] {
            f.source.count = 2;
            f.view->reloadData();
            // The reload already sees the count of 2. Applying the delete on top of it would leave
            // 1 item, so the delete has to be dropped.
            f.view->deleteItemsAtIndexPaths({path(1)});
        },
        [&](bool finished) {
            EXPECT_TRUE(finished);
            ++completions;
        });
    // The completion must have run by the time performBatchUpdates returns.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(f.view->numberOfItemsInSection(0), 2);
    EXPECT_EQ(f.view->visibleItems().size(), 2u);
}

TEST(NSCollectionView, DeletesMoveLaterItemsAndIgnorePathsOutsideTheData)
{
    std::vector<std::string> logged;
    auto previous = setLayoutLogHandler([&](std::string_view message) { logged.emplace_back(message); });
    Fixture f(3, oneRow({80, 24}));
    f.view->setSelectionIndexPaths({path(2)});
    NSCollectionViewItem* last = f.view->itemAtIndexPath(path(2));

    f.source.count = 2;
    // Items behind the deleted one move down by one path without being remade: the item at 2 is
    // now at 1, with x 80, and the selection goes along.
    f.view->deleteItemsAtIndexPaths({path(0)});
    EXPECT_EQ(f.view->numberOfItemsInSection(0), 2);
    EXPECT_EQ(f.view->itemAtIndexPath(path(1)), last);
    EXPECT_EQ(f.view->selectionIndexPaths(), std::set<NSIndexPath>{path(1)});
    EXPECT_EQ(last->view()->frame().minX(), 80);

    f.view->deleteItemsAtIndexPaths({path(5)});
    EXPECT_EQ(f.view->numberOfItemsInSection(0), 2);
    // One message in all, so the valid delete before it logged nothing.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("item 5 of section 0"), std::string::npos) << logged[0];
    setLayoutLogHandler(std::move(previous));
}

TEST(NSCollectionView, BoundsChangesPrepareTheLayoutOnlyWhenItAsks)
{
    auto layout = std::make_shared<RowLayout>();
    Fixture f(3, layout);
    int before = layout->preparations;
    EXPECT_GE(before, 1);
    f.view->setFrameSize({400, 24});
    // The width went from 320 to 400 with the height still 24, so RowLayout declined to be
    // invalidated.
    EXPECT_EQ(layout->preparations, before);
    f.view->setFrameSize({400, 30});
    EXPECT_EQ(layout->preparations, before + 1);
    EXPECT_EQ(f.view->itemAtIndexPath(path(0))->view()->frame().size.height, 30);
    // An invalidation prepares once, before the next query.
    layout->invalidateLayout();
    f.view->layoutAttributesForItemAtIndexPath(path(0));
    f.view->layoutAttributesForItemAtIndexPath(path(1));
    // The first query prepares and the second finds the layout ready: the count rises from before
    // + 1 to before + 2.
    EXPECT_EQ(layout->preparations, before + 2);
}

TEST(NSCollectionViewGridLayout, PlacesItemsInRowsWithinTheLimits)
{
    // A maximum of 0 means no limit. Wrapping fits three items of 100 in 320 and starts the fourth
    // at y 24. With spacing 10 and two columns, positions step by 100 + 10 and 24 + 10, and the
    // height is 2 * 24 + 10 = 58. Margins are top, left, bottom, right: the width is 6 + 400 + 8 =
    // 414 and the height 4 + 24 + 2 = 30.
    struct Case {
        const char* name;
        long maximumRows, maximumColumns;
        CGFloat spacing;
        NSEdgeInsets margins;
        std::vector<CGPoint> origins;
        CGSize content;
    } cases[] = {
        {"one row", 1, 0, 0, {}, {{0, 0}, {100, 0}, {200, 0}, {300, 0}}, {400, 24}},
        {"wrapping", 0, 0, 0, {}, {{0, 0}, {100, 0}, {200, 0}, {0, 24}}, {320, 48}},
        {"two columns, spaced", 0, 2, 10, {}, {{0, 0}, {110, 0}, {0, 34}, {110, 34}}, {320, 58}},
        {"margins", 1, 0, 0, {4, 6, 2, 8}, {{6, 4}, {106, 4}, {206, 4}, {306, 4}}, {414, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto layout = oneRow({100, 24});
        layout->setMaximumNumberOfRows(c.maximumRows);
        layout->setMaximumNumberOfColumns(c.maximumColumns);
        layout->setMinimumInteritemSpacing(c.spacing);
        layout->setMinimumLineSpacing(c.spacing);
        layout->setMargins(c.margins);
        Fixture f(4, layout);
        for (long i = 0; i < 4; ++i)
            EXPECT_EQ(f.view->layoutAttributesForItemAtIndexPath(path(i))->frame(),
                      CGRect(c.origins[std::size_t(i)], CGSize(100, 24)))
                << i;
        EXPECT_EQ(layout->collectionViewContentSize(), c.content);
    }
}

TEST(NSCollectionView, TheBackgroundViewFillsTheBounds)
{
    Fixture f(0, oneRow({80, 24}));
    auto* background = new NSView;
    f.view->setBackgroundView(background);
    f.view->setBackgroundColors({NSColor::colorWithRed(0, 0, 1, 1)});
    f.view->setFrameSize({300, 20});
    EXPECT_EQ(background->frame(), CGRect(0, 0, 300, 20));
    // The first subview is drawn first, so items added after it lie above the background view.
    EXPECT_EQ(f.view->subviews().front(), background);
    // The background view paints nothing itself and there are no items, so the blue of the
    // background colours shows at the centre.
    EXPECT_EQ(f.view->grab().toImage().pixelColor(150, 10), QColor(Qt::blue));
}

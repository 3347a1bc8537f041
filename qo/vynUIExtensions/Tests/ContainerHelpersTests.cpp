/*
 * Tests the helpers for collection, outline, table, stack, split, tab and plain views and for nibs
 * and storyboards, using small local data sources, layouts and controllers. The outline tests
 * compare a log of the messages sent and not just the end state, so they also fix which calls are
 * made and in what order. The collection test uses a layout whose visual order differs from index
 * order, which tells sorting and clipping apart from what the layout reports. One test shows a
 * real widget and waits on the event loop for its painting.
 */
#include "vynUIExtensions/AppKit/Collections/NSCollectionView+Items.h"
#include "vynUIExtensions/AppKit/Collections/NSOutlineView+Rows.h"
#include "vynUIExtensions/AppKit/Containers/NSSplitView+Helpers.h"
#include "vynUIExtensions/AppKit/Containers/NSStackView+Helpers.h"
#include "vynUIExtensions/AppKit/Storyboards/NSStoryboard+Typed.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"

#include "AppKit/NSColor.h"
#include "AppKitQt/NSClipView.h"
#include "AppKitQt/NSScrollView.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace qo;

namespace {

// Two sections of three items, 100 wide, laid out in one row out of index order: section 1's first two
// items, then section 0, then section 1's last. Every item is reported for any rectangle.
class ScrambledRow : public NSCollectionViewLayout {
public:
    // A path's place in this list is its slot: {0, 0} comes third, so it is slot 2 and starts at x
    // 200.
    inline static const std::vector<NSIndexPath> order{{1, 0}, {1, 1}, {0, 0}, {0, 1}, {0, 2}, {1, 2}};

    CGSize collectionViewContentSize() const override { return {600, 40}; }
    // Handing back items beyond the rectangle too leaves the clipping to the helper under test.
    NSCollectionViewLayoutAttributesList layoutAttributesForElementsInRect(const CGRect&) override
    {
        NSCollectionViewLayoutAttributesList all;
        for (const NSIndexPath& path : order) all.push_back(layoutAttributesForItemAtIndexPath(path));
        return all;
    }
    std::shared_ptr<NSCollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(const NSIndexPath& path) override
    {
        auto attributes = NSCollectionViewLayoutAttributes::layoutAttributesForItemWithIndexPath(path);
        // {1, 2} gives slot 5, x 500 to 600. A path not in the list would give slot 6 and a frame
        // starting at 600, just past the content.
        long slot = std::find(order.begin(), order.end(), path) - order.begin();
        attributes->setFrame(CGRect(100 * slot, 0, 100, 40));
        return attributes;
    }
};

class Tile : public NSCollectionViewItem {
public:
    // Supplies the view in code, so no nib is needed.
    void loadView() override { setView(new NSView); }
};

class Tiles : public NSCollectionViewDataSource {
public:
    long numberOfSectionsInCollectionView(NSCollectionView&) override { return 2; }
    long numberOfItemsInSection(NSCollectionView&, long) override { return 3; }
    std::shared_ptr<NSCollectionViewItem> itemForRepresentedObjectAtIndexPath(NSCollectionView&, const NSIndexPath&) override
    {
        return std::make_shared<Tile>();
    }
};

// Two unrelated item classes, so that a selection asked for as Leaf has something to leave out.
class Leaf : public NSObject {};
class Folder : public NSObject {};

// A tree of one level: a null item means the root, which has the four items as children, and an
// item itself has none. Item i is therefore at row i.
class FlatTree : public NSOutlineViewDataSource {
public:
    long numberOfChildrenOfItem(NSOutlineView&, const NSOutlineItem& item) override { return item ? 0 : long(items.size()); }
    NSOutlineItem childOfItem(NSOutlineView&, long index, const NSOutlineItem&) override { return items[std::size_t(index)]; }

    std::vector<NSOutlineItem> items{std::make_shared<Leaf>(), std::make_shared<Folder>(), std::make_shared<Leaf>(),
                                     std::make_shared<Leaf>()};
};

// Joins the row numbers with commas in the set's ascending order, so rows 3 and 1 read "1,3"; an
// empty set gives an empty text.
std::string rowList(const NSIndexSet& rows)
{
    std::string text;
    for (std::uint64_t row : rows) text += (text.empty() ? "" : ",") + std::to_string(row);
    return text;
}

// Logs the update brackets and the hiding messages it receives.
class RecordingOutline : public NSOutlineView {
public:
    // The overrides log first and then call the base class, so the outline really changes its
    // state and later calls in a test see the result.
    void beginUpdates() override
    {
        log.push_back("begin");
        NSOutlineView::beginUpdates();
    }
    void endUpdates() override
    {
        log.push_back("end");
        NSOutlineView::endUpdates();
    }
    void hideRowsAtIndexes(const NSIndexSet& rows, unsigned options) override
    {
        log.push_back("hide " + rowList(rows) + " options " + std::to_string(options));
        NSOutlineView::hideRowsAtIndexes(rows, options);
    }
    void unhideRowsAtIndexes(const NSIndexSet& rows, unsigned options) override
    {
        log.push_back("unhide " + rowList(rows) + " options " + std::to_string(options));
        NSOutlineView::unhideRowsAtIndexes(rows, options);
    }
    std::vector<std::string> log;
};

struct OutlineFixture {
    OutlineFixture()
    {
        outline.setDataSource(&tree);
        // The second row starts hidden.
        outline.hideRowsAtIndexes({1}, 0);
        // The hiding done above is wiped from the log, so a test sees the messages caused by its
        // own calls.
        outline.log.clear();
    }
    NSOutlineItem item(std::size_t index) const { return tree.items[index]; }

    // Declared before the outline and so destroyed after it, which keeps the data source handed
    // over by address valid for the outline's whole life.
    FlatTree tree;
    RecordingOutline outline;
};

class PaintRecorder : public NSView {
public:
    using NSView::NSView;
    // The rectangles can be asked for during drawing but are empty outside it, so they are kept
    // here for the test to read later.
    void drawRect(const CGRect&) override { drawn = rectsBeingDrawn(*this); }
    std::vector<CGRect> drawn;
};

class Pane : public NSViewController {
public:
    void loadView() override { setView(new NSView(CGRect(0, 0, 100, 100))); }
};
// A separate subclass lets a query for SettingsPane leave the plain Pane out, while a query for
// Pane matches both.
class SettingsPane : public Pane {};

}  // namespace

TEST(CollectionViewItems, VisibleItemsMeetTheVisibleRectAndFollowIndexPathOrder)
{
    NSScrollView scroll(CGRect(0, 0, 200, 40));
    Tiles source;
    auto* collection = new NSCollectionView(CGRect(0, 0, 10, 10));
    collection->setCollectionViewLayout(std::make_shared<ScrambledRow>());
    collection->setDataSource(&source);
    scroll.setDocumentView(collection);
    collection->reloadData();
    // The visible part is 200 wide, so from x 150 it cuts slot 1 (100 to 200) and slot 3 (300 to
    // 400) in half and shows slot 2 whole. Partly visible items count as visible.
    scroll.contentView()->scrollToPoint({150, 0});
    scroll.layoutSubtreeIfNeeded();
    ASSERT_EQ(collection->visibleRect().minX(), 150);
    // The collection view itself names six items as visible, so narrowing them to three below is
    // the helper's work.
    ASSERT_EQ(collection->indexPathsForVisibleItems().size(), 6u);

    std::vector<NSIndexPath> shown;
    // Slots 1 to 3 hold {1, 1}, {0, 0} and {0, 1} from left to right; the helper is expected to
    // return them sorted by path instead.
    for (NSCollectionViewItem* item : items(*collection).visible()) shown.push_back(*collection->indexPathForItem(item));
    // Slots 1 to 3 meet x 150 to 350; the others are reported but lie outside.
    EXPECT_EQ(shown, (std::vector<NSIndexPath>{{0, 0}, {0, 1}, {1, 1}}));

    EXPECT_EQ(items(*collection).indexPaths(1), (std::vector<NSIndexPath>{{1, 0}, {1, 1}, {1, 2}}));
    std::vector<NSIndexPath> all = items(*collection).allIndexPaths();
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all.front(), (NSIndexPath{0, 0}));
    // Section 0 fills indexes 0 to 2, so section 1 starts at 3.
    EXPECT_EQ(all[3], (NSIndexPath{1, 0}));
}

TEST(OutlineRows, HidingSendsOnlyTheChangesInsideUpdatesOfItsOwnUnlessAskedNot)
{
    // The numbers are rows. A case starts with row 1 hidden and rows 0, 2 and 3 shown, and its log
    // is the exact list of messages expected.
    struct Case {
        const char* name;
        std::vector<std::size_t> hiding, showing;
        bool isInsideUpdates;
        std::vector<std::string> log;
    } cases[] = {
        {"an already hidden row is not hidden again", {0, 1}, {}, false, {"begin", "hide 0 options 0", "end"}},
        {"nothing to do sends nothing", {}, {}, false, {}},
        {"hiding the hidden and showing the shown is nothing", {1}, {0}, false, {}},
        {"inside the caller's updates", {2}, {1}, true, {"hide 2 options 0", "unhide 1 options 0"}},
        {"both in one bracket", {3}, {1}, false, {"begin", "hide 3 options 0", "unhide 1 options 0", "end"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new outline per case, because hiding rows changes the state the next case would start
        // from.
        OutlineFixture f;
        std::vector<NSOutlineItem> hiding, showing;
        for (std::size_t i : c.hiding) hiding.push_back(f.item(i));
        for (std::size_t i : c.showing) showing.push_back(f.item(i));
        // Hiding {0, 1} sends just row 0, as row 1 is hidden already. Hiding 1 and showing 0
        // changes nothing, so even the begin and end pair is left out.
        hideRows(f.outline, hiding, showing, c.isInsideUpdates);
        EXPECT_EQ(f.outline.log, c.log);
    }

    // An item without a row hides nothing.
    OutlineFixture f;
    // This leaf is not in the tree, so it has no row; looking it up gives -1, which has no place
    // in a set of unsigned indexes.
    hideRows(f.outline, {std::make_shared<Leaf>()}, {}, false);
    EXPECT_TRUE(f.outline.log.empty());
}

TEST(OutlineRows, UnhidingAllBracketsItselfOnlyOutsideUpdates)
{
    for (bool inside : {false, true}) {
        SCOPED_TRACE(inside);
        OutlineFixture f;
        unhideAllHiddenRows(f.outline, inside);
        if (inside)
            EXPECT_EQ(f.outline.log, (std::vector<std::string>{"unhide 1 options 0"}));
        else
            EXPECT_EQ(f.outline.log, (std::vector<std::string>{"begin", "unhide 1 options 0", "end"}));
        EXPECT_TRUE(f.outline.hiddenRowIndexes().isEmpty());
        f.outline.log.clear();
        // The second call finds no hidden row, so it sends neither an unhide message nor an empty
        // bracket.
        unhideAllHiddenRows(f.outline, inside);
        EXPECT_TRUE(f.outline.log.empty());
    }
}

TEST(OutlineRows, SelectionAndRowsOfItems)
{
    OutlineFixture f;
    // The fixture hid row 1; it is shown again here so that it can be selected with the others.
    f.outline.unhideRowsAtIndexes({1}, 0);
    f.outline.setAllowsMultipleSelection(true);
    // The rows are given out of order, yet the selected items come back by ascending row: 0, 1, 3.
    f.outline.selectRowIndexes({3, 0, 1}, false);
    EXPECT_EQ(selectedItems(f.outline), (std::vector<NSOutlineItem>{f.item(0), f.item(1), f.item(3)}));
    // Row 1 holds the Folder and drops out, which leaves items 0 and 3.
    std::vector<std::shared_ptr<Leaf>> leaves = selectedItems<Leaf>(f.outline);
    ASSERT_EQ(leaves.size(), 2u);
    EXPECT_EQ(leaves[1], f.item(3));

    // The answer has one entry per item asked for, in the order asked. An unknown item gives -1
    // and is not skipped, so positions in both lists still match.
    EXPECT_EQ(rows(f.outline, {f.item(2), std::make_shared<Leaf>(), f.item(0)}), (std::vector<long>{2, -1, 0}));
}

TEST(TableSetUp, GridAndRowHeights)
{
    NSTableView table;
    useAutomaticRowHeights(table, 44);
    EXPECT_EQ(table.rowHeight(), 44);
    EXPECT_TRUE(table.usesAutomaticRowHeights());
    // Hiding the grid clears the spacing between cells as well as the lines, so no gap is left in
    // their place.
    hideGrid(table);
    EXPECT_EQ(table.gridStyleMask(), 0u);
    EXPECT_EQ(table.intercellSpacing(), CGSize(0, 0));
    auto first = std::make_shared<NSTableColumn>(NSUserInterfaceItemIdentifier("first"));
    auto second = std::make_shared<NSTableColumn>(NSUserInterfaceItemIdentifier("second"));
    addTableColumns(table, {first, second});
    EXPECT_EQ(table.tableColumns(), (std::vector<std::shared_ptr<NSTableColumn>>{first, second}));
}

TEST(StackHelpers, BuildingAndEmptying)
{
    NSStackView stack;
    // The last index is the count minus one, so an empty stack gives -1 and two views give 1.
    EXPECT_EQ(lastArrangedSubviewIndex(stack), -1);
    auto* a = new NSView;
    auto* b = new NSView;
    // The helpers return the stack they were given, which is why the calls can be nested; the
    // address check below shows it is no copy.
    NSStackView& chained = spacing(verticalLeading(adding(stack, a, b)), 4);
    EXPECT_EQ(&chained, &stack);
    EXPECT_EQ(stack.orientation(), NSUserInterfaceLayoutOrientation::vertical);
    EXPECT_EQ(stack.alignment(), NSStackView::Attribute::leading);
    EXPECT_EQ(stack.spacing(), 4);
    EXPECT_EQ(lastArrangedSubviewIndex(stack), 1);

    // A view listed again survives being taken out first.
    auto* c = new NSView;
    // Replaces {a, b}. The first view is not in the new list, so its pointer is not used from here
    // on.
    setArrangedSubviews(stack, {c, b});
    EXPECT_EQ(stack.arrangedSubviews(), (std::vector<NSView*>{c, b}));
    EXPECT_EQ(b->superview(), &stack);

    // The views come back with their ownership, in the order they were arranged, and live until
    // this vector goes.
    std::vector<std::unique_ptr<NSView>> removed = removeAllArrangedSubviews(stack);
    ASSERT_EQ(removed.size(), 2u);
    EXPECT_EQ(removed[0].get(), c);
    EXPECT_EQ(c->superview(), nullptr);
    EXPECT_TRUE(stack.arrangedSubviews().empty());
    EXPECT_TRUE(stack.subviews().empty());
}

TEST(SplitHelpers, ARatioPlacesTheDividerAlongTheSplit)
{
    // A vertical split is measured along its width, 400 × 0.5 = 200; a horizontal one along its
    // height, 300 × 0.25 = 75.
    struct Case {
        bool isVertical;
        double ratio;
        CGFloat position;
    } cases[] = {{true, 0.5, 200}, {false, 0.25, 75}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.isVertical);
        // The split has no superview here, so the test takes ownership of the raw pointer itself.
        std::unique_ptr<NSSplitView> split(makeSplitView(c.isVertical));
        split->setFrame(CGRect(0, 0, 400, 300));
        split->addArrangedSubview(new NSView);
        split->addArrangedSubview(new NSView);
        split->adjustSubviews();
        setPosition(*split, c.ratio, 0);
        EXPECT_EQ(split->positionOfDividerAtIndex(0), c.position);
    }
}

TEST(TabHelpers, IndicesOutsideTheItemsChangeNothing)
{
    NSTabViewController controller;
    auto general = std::make_shared<Pane>();
    auto settings = std::make_shared<SettingsPane>();
    auto first = addTabViewItem(controller, general, std::string("General"));
    addTabViewItem(controller, settings, std::nullopt);
    EXPECT_EQ(first->label(), "General");
    EXPECT_EQ(tabViewItems<SettingsPane>(controller), (std::vector<std::shared_ptr<SettingsPane>>{settings}));
    EXPECT_EQ(tabViewItems<Pane>(controller).size(), 2u);

    selectTabViewItem(controller, 1);
    EXPECT_EQ(controller.selectedTabViewItemIndex(), 1);
    // With two items the valid indexes are 0 and 1. Both -1 and 2 lie just outside and must leave
    // the selection at 1.
    selectTabViewItem(controller, -1);
    selectTabViewItem(controller, 2);
    EXPECT_EQ(controller.selectedTabViewItemIndex(), 1);
    EXPECT_EQ(selectedTabViewItem(controller)->viewController(), settings);

    removeTabViewItem(controller, 2);
    removeTabViewItem(controller, -1);
    EXPECT_EQ(controller.tabViewItems().size(), 2u);
    // A valid index does remove: the first item goes and the settings item moves down to index 0.
    removeTabViewItem(controller, 0);
    ASSERT_EQ(controller.tabViewItems().size(), 1u);
    EXPECT_EQ(controller.tabViewItems()[0]->viewController(), settings);

    removeAllTabViewItems(controller);
    EXPECT_TRUE(controller.tabViewItems().empty());
    EXPECT_EQ(selectedTabViewItem(controller), nullptr);
}

TEST(ViewHelpers, APartialRedisplayDrawsItsRectangle)
{
    PaintRecorder view(CGRect(0, 0, 100, 100));
    // No drawing is under way here, so there are no rectangles to report.
    EXPECT_TRUE(rectsBeingDrawn(view).empty());
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Lets the first full paint happen; its rectangles are then thrown away, so that what follows
    // comes from the partial request.
    QApplication::processEvents();
    view.drawn.clear();

    CGRect asked(10, 10, 20, 20);
    view.setNeedsDisplayInRect(asked);
    // Painting arrives later through the event loop, so this polls up to 20 times for 10 ms and
    // stops at the first paint.
    for (int i = 0; i < 20 && view.drawn.empty(); ++i) QTest::qWait(10);
    ASSERT_FALSE(view.drawn.empty());
    CGRect covered = view.drawn.front();
    // The painted region may come in several pieces, so their union is compared with the request.
    for (const CGRect& rect : view.drawn) covered = covered.unionWith(rect);
    // The asked rectangle, in the unflipped bounds, give or take the pixel around it.
    EXPECT_TRUE(covered.contains(asked));
    // For a request of 10, 10, 20, 20 the union may be at most 22 wide and reach at most y 31.
    // Taken upside down in the 100 high view, it would lie at y 70 to 90 and miss both the
    // containment check and the upper limit.
    EXPECT_LE(covered.size.width, asked.size.width + 2);
    EXPECT_LE(covered.maxY(), asked.maxY() + 1);
    EXPECT_TRUE(rectsBeingDrawn(view).empty());
}

TEST(ViewHelpers, BorderColoursNeedALayer)
{
    NSView plain;
    // Setting the colour does not create a layer; without one the view stays as it was.
    setLayerBorderColor(plain, NSColor::redColor());
    EXPECT_FALSE(plain.wantsLayer());
    EXPECT_EQ(plain.layer(), nullptr);

    NSView layered;
    layered.setWantsLayer(true);
    setLayerBorderColor(layered, NSColor::redColor());
    EXPECT_EQ(layered.layer()->borderColor(), NSColor::redColor()->cgColor());
    // A null colour clears the border colour instead of leaving red in place.
    setLayerBorderColor(layered, nullptr);
    EXPECT_EQ(layered.layer()->borderColor(), std::nullopt);
}

TEST(NibHelpers, EmptyNibsAndStoryboards)
{
    NSNib nib("Preferences");
    EXPECT_TRUE(topLevelObjects(nib).empty());
    try {
        // The nib has no top level objects, so there is no Pane to find and the typed lookup
        // throws; reaching the next line is a failure.
        instantiate<Pane>(nib);
        ADD_FAILURE() << "no error";
    } catch (const NSNibError& error) {
        EXPECT_EQ(error.kind(), NSNibError::Kind::unableToFindInstance);
        // Looked for as a part of the name, so a namespace or other text around it does not
        // matter.
        EXPECT_NE(error.typeName().find("Pane"), std::string::npos);
    }

    auto storyboard = NSStoryboard::storyboardWithName("Main");
    // These calls end the process and do not throw, so the death test runs them in a child process
    // and matches the message on its standard error.
    EXPECT_DEATH(instantiateController<Pane>(*storyboard, "pane"), "Unexpected type: nil");
    EXPECT_DEATH(instantiateInitialController<Pane>(*storyboard), "Fatal error");
}

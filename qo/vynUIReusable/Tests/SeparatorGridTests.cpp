/*
 * Compares a grid layout that puts thin separators between its items with a plain grid of the same
 * settings, and then shows reusable cells laid out by it. The fixture runs both layouts over one
 * shared data source, so differences in position and content size come from the separators alone.
 * The first tests read layout attributes without showing a window. The cell test uses a shown
 * window and checks pixels, and the last one expects the program to stop.
 */
#include "vynUIReusable/AppKit/Custom/TabBar/ReusableCollectionViewCell.h"
#include "vynUIReusable/AppKit/Custom/TabBar/SeparatorCollectionViewGridLayout.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C3View.h"

#include "ShownWindowTest.h"

#include "AppKit/NSColor.h"
#include "AppKitQt/NSCollectionView.h"
#include "TestSupportGui/Grabs.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace qo;

namespace {

NSIndexPath at(long item, long section = 0) { return NSIndexPath::indexPathForItem(item, section); }

// A single row of items 100 wide and 30 high, without spacing or margins.
template <class Layout = SeparatorCollectionViewGridLayout>
std::shared_ptr<Layout> rowLayout()
{
    auto layout = std::make_shared<Layout>();
    // One row together with equal minimum and maximum sizes leaves the grid no freedom: without
    // separators, item i starts at x = 100 * i.
    layout->setMaximumNumberOfRows(1);
    layout->setMinimumItemSize({100, 30});
    layout->setMaximumItemSize({100, 30});
    layout->setMinimumInteritemSpacing(0);
    layout->setMargins({});
    return layout;
}

struct Counts : NSCollectionViewDataSource {
    std::vector<long> sections;
    long numberOfSectionsInCollectionView(NSCollectionView&) override { return long(sections.size()); }
    // The index is not checked, so section has to be below the reported number of sections; with
    // an empty list no section may be asked for.
    long numberOfItemsInSection(NSCollectionView&, long section) override { return sections[std::size_t(section)]; }
    std::shared_ptr<NSCollectionViewItem> itemForRepresentedObjectAtIndexPath(NSCollectionView&, const NSIndexPath&) override
    {
        // The tests that use this source read attributes and sizes from the layout, so no cell is
        // needed.
        return nullptr;
    }
};

struct Placed {
    std::vector<CGRect> items;
    std::vector<CGRect> separators;
};

Placed place(const NSCollectionViewLayoutAttributesList& elements)
{
    Placed placed;
    // Whatever is not an item is filed as a separator, so an unexpected element of another
    // category would show up in that list. The order of the layout's answer is kept.
    for (const auto& attributes : elements)
        (attributes->representedElementCategory() == NSCollectionViewLayoutAttributes::ElementCategory::item
             ? placed.items
             : placed.separators)
            .push_back(attributes->frame());
    return placed;
}

class SeparatorGrid : public testing::Test {
protected:
    void prepare(std::vector<long> sections)
    {
        // The counts must be in place before either layout asks for them. The plain view received
        // its source at construction, when the list was still empty, so it has to reload; both
        // layouts are then prepared by hand.
        counts.sections = std::move(sections);
        view.setCollectionViewLayout(layout);
        view.setDataSource(&counts);
        plainView.reloadData();
        layout->prepareLayout();
        plain->prepareLayout();
    }
    ~SeparatorGrid() override
    {
        // Detaches the source while it still exists. The members are destroyed only after this
        // body, and counts, being declared first, goes last.
        view.setDataSource(nullptr);
        plainView.setDataSource(nullptr);
    }

    Counts counts;
    NSCollectionView view{CGRect(0, 0, 400, 30)};
    std::shared_ptr<SeparatorCollectionViewGridLayout> layout = rowLayout();
    // The same grid without separators, in a collection view of its own.
    NSCollectionView plainView{CGRect(0, 0, 400, 30)};
    // Built by a lambda that uses plainView and counts, so both have to be declared above this
    // member.
    std::shared_ptr<NSCollectionViewGridLayout> plain = [this] {
        auto grid = rowLayout<NSCollectionViewGridLayout>();
        plainView.setCollectionViewLayout(grid);
        plainView.setDataSource(&counts);
        return grid;
    }();
};

TEST_F(SeparatorGrid, MovesEachLaterItemByASeparatorAndPutsABlackSeparatorInEachGap)
{
    prepare({3});
    const CGRect all(0, 0, 400, 30);
    Placed placed = place(layout->layoutAttributesForElementsInRect(all));
    // Item i is moved by i separators of width 1: 0, 100 + 1 and 200 + 2. The separators fill the
    // gaps that this opens, at 100 and 201.
    EXPECT_EQ(placed.items, (std::vector<CGRect>{CGRect(0, 0, 100, 30), CGRect(101, 0, 100, 30), CGRect(202, 0, 100, 30)}));
    EXPECT_EQ(placed.separators, (std::vector<CGRect>{CGRect(100, 0, 1, 30), CGRect(201, 0, 1, 30)}));
    EXPECT_EQ(layout->numberOfSeparators(), 2);
    EXPECT_EQ(layout->collectionViewContentSize().width, plain->collectionViewContentSize().width + 2);
    EXPECT_EQ(layout->collectionViewContentSize().height, plain->collectionViewContentSize().height);
    for (const auto& separator : layout->separatorAttributes()) {
        EXPECT_EQ(separator->representedElementKind(), SeparatorCollectionViewGridLayout::separatorID);
        EXPECT_EQ(separator->color, layout->separatorColor());
    }
    ASSERT_TRUE(layout->separatorColor());
    EXPECT_EQ(layout->separatorColor()->description(), NSColor::blackColor()->description());

    // The grid's own attributes stay where they were: a second query moves them no further.
    EXPECT_EQ(place(layout->layoutAttributesForElementsInRect(all)).items, placed.items);
    // A query for a single item gives the grid's unmoved position, 200 and not 202; the shift
    // exists only in the answer for a rectangle.
    EXPECT_EQ(layout->layoutAttributesForItemAtIndexPath(at(2))->frame().minX(), 200);

    // The separator before an item; the first item has none.
    EXPECT_FALSE(layout->layoutAttributesForDecorationViewOfKind(SeparatorCollectionViewGridLayout::separatorID, at(0)));
    // The kind is not looked at, as an arbitrary string still finds the separator. The index path
    // names the item after the gap.
    auto second = layout->layoutAttributesForDecorationViewOfKind("any kind", at(1));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->frame(), CGRect(100, 0, 1, 30));
}

TEST_F(SeparatorGrid, APartialAnswerMovesItsItemsByTheirPlaceInIt)
{
    prepare({3});
    // The rectangle from 150 to 350 meets the grid's items at 100 and 200. The first in the answer
    // is not moved, although it is the second of the row, and the next moves by 1 to 201, with the
    // separator at 200.
    Placed placed = place(layout->layoutAttributesForElementsInRect(CGRect(150, 0, 200, 30)));
    EXPECT_EQ(placed.items, (std::vector<CGRect>{CGRect(100, 0, 100, 30), CGRect(201, 0, 100, 30)}));
    EXPECT_EQ(placed.separators, std::vector<CGRect>{CGRect(200, 0, 1, 30)});
    // Only the separators of the last query are found.
    EXPECT_FALSE(layout->layoutAttributesForDecorationViewOfKind(SeparatorCollectionViewGridLayout::separatorID, at(1)));
    EXPECT_TRUE(layout->layoutAttributesForDecorationViewOfKind(SeparatorCollectionViewGridLayout::separatorID, at(2)));
}

TEST_F(SeparatorGrid, OneItemOrAnEmptyFirstSectionAddsNoSeparatorAndNoWidth)
{
    // In {0, 2} the two items of the second section bring no separators, since the first section
    // is empty. The last case has no sections at all.
    for (std::vector<long> sections : {std::vector<long>{1}, std::vector<long>{0, 2}, std::vector<long>{}}) {
        SCOPED_TRACE(sections.size());
        prepare(sections);
        EXPECT_EQ(layout->numberOfSeparators(), 0);
        EXPECT_EQ(layout->collectionViewContentSize(), plain->collectionViewContentSize());
    }
    prepare({1});
    Placed placed = place(layout->layoutAttributesForElementsInRect(CGRect(0, 0, 400, 30)));
    EXPECT_EQ(placed.items, std::vector<CGRect>{CGRect(0, 0, 100, 30)});
    EXPECT_TRUE(placed.separators.empty());
}

class Swatch : public C3View {
public:
    using C3View::C3View;
};

// A second view class, needed to register a cell whose identifier and content differ from
// Swatch's.
class Other : public C3View {
public:
    using C3View::C3View;
};

struct Swatches : NSCollectionViewDataSource {
    long numberOfItemsInSection(NSCollectionView&, long) override { return 3; }
    std::shared_ptr<NSCollectionViewItem> itemForRepresentedObjectAtIndexPath(NSCollectionView& view,
                                                                              const NSIndexPath& indexPath) override
    {
        // The cell has to be registered for this view class beforehand; the test does so before it
        // sets this object as the data source.
        auto cell = makeReusableCell<Swatch>(view, reusableID<Swatch>(), indexPath);
        cell->contentView().setBackgroundColor(NSColor::colorWithRed(1, 0.85, 0.2, 1));
        return cell;
    }
};

class ReusableCells : public ShownWindowTest {};

TEST_F(ReusableCells, AreMadeAgainUnderTheirViewClassIdentifierAndShowTheirContentView)
{
    // The identifier carries the bare class name, without the unnamed namespace that Swatch is
    // declared in.
    EXPECT_EQ(reusableID<Swatch>().rawValue, "vid:Swatch");
    auto& view = add(std::make_unique<NSCollectionView>(CGRect(0, 0, 320, 30)));
    registerReusableCell<Swatch>(view);
    auto cell = makeReusableCell<Swatch>(view, reusableID<Swatch>(), at(0));
    ASSERT_TRUE(cell);
    Swatch& content = cell->contentView();
    EXPECT_TRUE(content.isSetUp());
    EXPECT_EQ(cell->view(), &content);

    Swatches swatches;
    view.setCollectionViewLayout(rowLayout());
    view.setDataSource(&swatches);
    // Lets pending events run, so that the collection view has made and placed its cells before
    // they are counted.
    QCoreApplication::processEvents();
    ASSERT_EQ(view.visibleItems().size(), 3u);
    EXPECT_EQ(view.itemAtIndexPath(at(1))->view()->frame(), CGRect(101, 0, 100, 30));
    QImage image = testsupport::grabToArtifact(view, "separator-grid.png");
    for (int x : {100, 201}) EXPECT_EQ(image.pixelColor(x, 15), QColor(0, 0, 0)) << x;
    // One point inside each item. The colour 0.85 * 255 = 216.75 rounds to 217 and 0.2 * 255 is
    // 51; a difference of up to 2 is allowed for rounding.
    for (int x : {50, 150, 250}) {
        QColor c = image.pixelColor(x, 15);
        EXPECT_TRUE(c.red() == 255 && std::abs(c.green() - 217) < 3 && std::abs(c.blue() - 51) < 3) << x;
    }
    // The source is a local of this test while the view belongs to the window, so the view must
    // let go of it before it is destroyed.
    view.setDataSource(nullptr);
}

TEST(ReusableCellsDeathTest, AnItemOfAnotherClassStopsTheProgram)
{
    // In this style the child process starts the test program afresh instead of going on from a
    // fork, which matters in a process that may have several threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    NSCollectionView view;
    registerReusableCell<Other>(view);
    // The identifier is registered for Other, so the cell found under it does not hold a Swatch.
    // The text is matched against what the dying process writes to standard error.
    EXPECT_DEATH(makeReusableCell<Swatch>(view, reusableID<Other>(), at(0)), "Fatal error");
}

}  // namespace

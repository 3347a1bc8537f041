/*
 * Exercises cell reuse in a table view and the text given for platform enumeration cases. Rows
 * serves as both delegate and data source and gets its cells through makeView, so lowering its
 * count and reloading leaves cells over for the next request. Each reload has to come before the
 * makeView call that expects a waiting cell.
 */
#include "vynUIExtensions/AppKit/Collections/NSTableView+Reuse.h"
#include "vynUIExtensions/AppKit/Views/AppKitEnumDescriptions.h"

#include "AppKitQt/NSScrollView.h"

#include <gtest/gtest.h>

#include <set>

using namespace qo;

namespace {

class MyCell : public NSTableCellView {};
class OtherCell : public NSTableCellView {};

// One column of `count` rows, each cell a MyCell from the reuse queue.
struct Rows : NSTableViewDataSource, NSTableViewDelegate {
    long numberOfRowsInTableView(NSTableView&) override { return count; }
    NSView* viewForTableColumn(NSTableView& table, NSTableColumn*, long) override { return makeView<MyCell>(table); }
    long count = 3;
};

}  // namespace

TEST(TableReuse, MakeViewReusesByClassAndIdentifier)
{
    NSTableView empty;
    MyCell* fresh = makeView<MyCell>(empty);
    ASSERT_TRUE(fresh->identifier());
    EXPECT_EQ(fresh->identifier()->rawValue, "vid:MyCell");
    // The table does not own a view that was merely made, so the test deletes it.
    delete fresh;

    Rows rows;
    NSScrollView scrollView(CGRect(0, 0, 100, 200));
    auto* table = new NSTableView;
    table->addTableColumn(std::make_shared<NSTableColumn>(NSUserInterfaceItemIdentifier("c")));
    scrollView.setDocumentView(table);
    table->setDelegate(&rows);
    table->setDataSource(&rows);
    std::set<NSView*> before;
    for (long row = 0; row < 3; ++row) before.insert(table->viewAtColumn(0, row, false));
    rows.count = 2;
    table->reloadData();
    // The cell that no row took again waits for the next view of its class.
    MyCell* waiting = makeView<MyCell>(*table);
    // Three cells were on show and two rows remain, so one of the three must come back here.
    EXPECT_TRUE(before.count(waiting));
    EXPECT_NE(waiting, table->viewAtColumn(0, 0, false));
    EXPECT_NE(waiting, table->viewAtColumn(0, 1, false));
    rows.count = 1;
    table->reloadData();
    // A MyCell waits under this identifier but has the wrong class, so a new OtherCell is made and
    // given the requested identifier.
    OtherCell* other = makeView<OtherCell>(*table, reusableID<MyCell>());
    EXPECT_EQ(other->identifier()->rawValue, "vid:MyCell");
    delete other;
}

TEST(TableReuse, PlatformEnumerationsDescribeByCase)
{
    EXPECT_EQ(description(NSEvent::EventType::keyDown), "keyDown");
    EXPECT_EQ(description(NSEvent::EventSubtype::touch), "touch");
    EXPECT_EQ(description(NSVisualEffectView::Material::sidebar), "sidebar");
    EXPECT_EQ(description(NSVisualEffectView::BlendingMode::behindWindow), "behindWindow");
}

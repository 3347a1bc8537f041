/*
 * Checks an outline view against a small tree of named entries: which rows it shows, when it asks
 * for children, and how selection, saved expansion, weak items and editing behave. Tree is both
 * data source and delegate, and records calls of the view in counted, renames and
 * selectionChanges. Fixture builds the outline in a scroll view over a Tree and turns the rows
 * into one line of text for comparison. A test that changes the tree does so first and tells the
 * view afterwards.
 */
#include "AppKitQt/NSOutlineView.h"
#include "AppKitQt/NSScrollView.h"
#include "AppKitQt/NSTextField.h"
#include "Foundation/NSUserDefaults.h"
#include "TestSupportGui/Grabs.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class Entry : public NSObject {
public:
    explicit Entry(std::string name, std::int64_t size = 0) : name(std::move(name)), size(size) {}
    std::string name;
    std::int64_t size;
    std::vector<std::shared_ptr<Entry>> children;
    bool folder = false;

    std::shared_ptr<Entry> add(std::string childName, bool isFolder = false, std::int64_t childSize = 0)
    {
        // Names are whole paths, which makes them usable as keys for saving: "more" added to
        // "docs" becomes "docs/more". The root's name is empty, so its children get no leading
        // slash.
        auto child = std::make_shared<Entry>(this->name.empty() ? childName : this->name + "/" + childName, childSize);
        child->folder = isFolder;
        children.push_back(child);
        return child;
    }
};

// A tree of entries shown by name and size, cell-based; the expanded entries are saved by name.
class Tree : public NSOutlineViewDataSource, public NSOutlineViewDelegate {
public:
    // Fully expanded, the rows are docs, docs/a.xib, docs/more, docs/more/b.storyboard, c.xib. The
    // tests use these positions, so a new entry would shift their row numbers.
    Tree() : root(std::make_shared<Entry>(""))
    {
        auto docs = root->add("docs", true);
        docs->add("a.xib", false, 1024);
        auto more = docs->add("more", true);
        more->add("b.storyboard", false, 2048);
        root->add("c.xib", false, 10);
    }

    // A null item stands for the root, which has no row of its own.
    static const Entry& entry(const NSOutlineItem& item, const Entry& root)
    {
        return item ? static_cast<const Entry&>(*item) : root;
    }
    long numberOfChildrenOfItem(NSOutlineView&, const NSOutlineItem& item) override
    {
        counted.push_back(item ? static_cast<Entry&>(*item).name : "(root)");
        return long(entry(item, *root).children.size());
    }
    NSOutlineItem childOfItem(NSOutlineView&, long index, const NSOutlineItem& item) override
    {
        return entry(item, *root).children[std::size_t(index)];
    }
    bool isItemExpandable(NSOutlineView&, const NSOutlineItem& item) override
    {
        return static_cast<Entry&>(*item).folder;
    }
    Any objectValueForTableColumnByItem(NSOutlineView&, NSTableColumn* column, const NSOutlineItem& item) override
    {
        auto& e = static_cast<Entry&>(*item);
        if (column->identifier().rawValue == "size") return e.folder ? Any() : Any(e.size);
        // Shows the last part of the path: for "docs/a.xib" rfind gives 4 and the text starts at
        // 5. Without a slash, npos + 1 wraps to 0 and the whole name remains.
        return Any(e.name.substr(e.name.rfind('/') + 1));
    }
    Any persistentObjectForItem(NSOutlineView&, const NSOutlineItem& item) override
    {
        return Any(static_cast<Entry&>(*item).name);
    }
    NSOutlineItem itemForPersistentObject(NSOutlineView&, const Any& object) override
    {
        const std::string* name = object.stringValue();
        // Searches depth first, and is a std::function because a plain lambda cannot call itself
        // by name. An object that is not a string, or a name no longer in the tree, ends in null.
        std::function<NSOutlineItem(const Entry&)> find = [&](const Entry& e) -> NSOutlineItem {
            for (const auto& child : e.children) {
                if (name && child->name == *name) return child;
                if (auto found = find(*child)) return found;
            }
            return nullptr;
        };
        return find(*root);
    }
    void setObjectValueForTableColumnByItem(NSOutlineView&, const Any& value, NSTableColumn* column,
                                            const NSOutlineItem& item) override
    {
        // Only records the edit; the entry keeps its name. The value must hold a string, since the
        // pointer is dereferenced directly.
        renames.push_back(static_cast<Entry&>(*item).name + " " + column->identifier().rawValue + " " +
                          *value.stringValue());
    }
    bool shouldEditTableColumnItem(NSOutlineView&, NSTableColumn* column, const NSOutlineItem&) override
    {
        return column->identifier().rawValue == "name";
    }
    void outlineViewSelectionDidChange(const NSNotification&) override { ++selectionChanges; }

    std::shared_ptr<Entry> root;
    std::vector<std::string> counted;
    int selectionChanges = 0;
    std::vector<std::string> renames;
};

// The outline gets plain pointers to the tree, so the tree must live longer than the fixture; the
// tests declare it first.
struct Fixture {
    explicit Fixture(Tree& tree, bool header = false, CGSize size = {240, 140})
    {
        scrollView = std::make_unique<NSScrollView>(CGRect(CGPoint(), size));
        outline = new NSOutlineView;
        outline->setRowHeight(20);
        outline->setIntercellSpacing({0, 0});
        if (!header) outline->setHeaderView(nullptr);
        for (auto [name, title] : {std::pair{"name", "Name"}, std::pair{"size", "Size"}}) {
            auto column = std::make_shared<NSTableColumn>(NSUserInterfaceItemIdentifier(name));
            column->setTitle(title);
            outline->addTableColumn(column);
        }
        outline->setOutlineTableColumn(outline->tableColumns()[0].get());
        scrollView->setDocumentView(outline);
        outline->setDelegate(&tree);
        outline->setDataSource(&tree);
    }
    // One dash for each level goes before the name, so "docs -docs/a.xib" is a folder followed by
    // its child. "(gone)" marks a row whose item is null.
    std::string names() const
    {
        std::string text;
        for (long row = 0; row < outline->numberOfRows(); ++row) {
            auto item = outline->itemAtRow(row);
            text += (row ? " " : "") + std::string(std::size_t(outline->levelForRow(row)), '-') +
                    (item ? static_cast<Entry&>(*item).name : "(gone)");
        }
        return text;
    }
    void clickTriangle(long row)
    {
        // The row must have a triangle, since the frame is empty for a row without one.
        CGRect triangle = outline->frameOfOutlineCellAtRow(row);
        QTest::mouseClick(outline, Qt::LeftButton, {}, QPoint(int(triangle.midX()), int(triangle.midY())));
    }

    std::unique_ptr<NSScrollView> scrollView;
    NSOutlineView* outline;
};

} // namespace

TEST(NSOutlineView, TheTriangleExpandsAndChildrenAreAskedOnlyThen)
{
    Tree tree;
    Fixture f(tree);
    EXPECT_EQ(f.names(), "docs c.xib");
    // docs is closed, so its children have not been counted; opening it below adds exactly one
    // entry.
    EXPECT_EQ(tree.counted, std::vector<std::string>{"(root)"});
    EXPECT_TRUE(f.outline->frameOfOutlineCellAtRow(1).isEmpty());
    ASSERT_FALSE(f.outline->frameOfOutlineCellAtRow(0).isEmpty());

    f.clickTriangle(0);
    EXPECT_EQ(f.names(), "docs -docs/a.xib -docs/more c.xib");
    EXPECT_EQ(tree.counted, (std::vector<std::string>{"(root)", "docs"}));
    EXPECT_TRUE(f.outline->selectedRowIndexes().isEmpty());
    EXPECT_EQ(f.outline->parentForItem(f.outline->itemAtRow(1)), f.outline->itemAtRow(0));
    // A child's cell stands one level in, after the triangle's place.
    EXPECT_EQ(f.outline->frameOfCellAtColumn(0, 1).minX(), 16 + NSOutlineView::disclosureWidth);
    // Two columns share the 240 wide view, so the second starts at 120; indentation does not move
    // it.
    EXPECT_EQ(f.outline->frameOfCellAtColumn(1, 1).minX(), 120);

    f.clickTriangle(2);
    EXPECT_EQ(f.names(), "docs -docs/a.xib -docs/more --docs/more/b.storyboard c.xib");
    f.clickTriangle(0);
    EXPECT_EQ(f.names(), "docs c.xib");
    // Expanding again shows the inner folder as it was left.
    f.clickTriangle(0);
    EXPECT_EQ(f.names(), "docs -docs/a.xib -docs/more --docs/more/b.storyboard c.xib");
}

TEST(NSOutlineView, ArrowKeysExpandCollapseAndClimb)
{
    Tree tree;
    Fixture f(tree);
    f.outline->selectRowIndexes({0}, false);
    QTest::keyClick(f.outline, Qt::Key_Right);
    EXPECT_TRUE(f.outline->isItemExpanded(f.outline->itemAtRow(0)));
    QTest::keyClick(f.outline, Qt::Key_Down);
    EXPECT_EQ(f.outline->selectedRow(), 1);
    QTest::keyClick(f.outline, Qt::Key_Left);
    EXPECT_EQ(f.outline->selectedRow(), 0);
    QTest::keyClick(f.outline, Qt::Key_Left);
    EXPECT_EQ(f.names(), "docs c.xib");
    // The three are selecting row 0, Down to row 1 and the climb back to row 0. Opening and
    // closing docs leaves the selection alone.
    EXPECT_EQ(tree.selectionChanges, 3);
}

TEST(NSOutlineView, ExpandedItemsComeBackUnderTheSameAutosaveName)
{
    // The test works on defaults of its own and puts the earlier ones back at the end. Use only
    // EXPECT in between, as a failed ASSERT would return before that.
    auto previous = NSUserDefaults::standard();
    NSUserDefaults::setStandard(std::make_shared<NSUserDefaults>(std::nullopt));
    Tree tree;
    {
        Fixture f(tree);
        // Both autosave settings come before the expansions, so that these are saved. The scope
        // then destroys this outline, leaving the defaults to carry the state over.
        f.outline->setAutosaveExpandedItems(true);
        f.outline->setAutosaveName("tree");
        f.outline->expandItem(tree.root->children[0]);
        f.outline->expandItem(tree.root->children[0]->children[1]);
    }
    Fixture second(tree);
    EXPECT_EQ(second.names(), "docs c.xib");
    second.outline->setAutosaveExpandedItems(true);
    second.outline->setAutosaveName("tree");
    EXPECT_EQ(second.names(), "docs -docs/a.xib -docs/more --docs/more/b.storyboard c.xib");
    // Another name has nothing saved.
    Fixture third(tree);
    third.outline->setAutosaveExpandedItems(true);
    third.outline->setAutosaveName("other");
    EXPECT_EQ(third.names(), "docs c.xib");
    NSUserDefaults::setStandard(previous);
}

TEST(NSOutlineView, ItemUpdatesKeepTheSelectionOnItsItem)
{
    Tree tree;
    Fixture f(tree);
    f.outline->setAllowsMultipleSelection(true);
    f.outline->expandItem(tree.root->children[0]);
    auto last = tree.root->children[1];
    f.outline->selectRowIndexes({3}, false);
    ASSERT_EQ(f.outline->itemAtRow(3), last);

    tree.root->children[0]->add("new.xib");
    // The index counts within the parent: 2 is the place after a.xib and more. The tree already
    // holds the new child when the view is told.
    f.outline->insertItemsAtIndexes({2}, tree.root->children[0], NSTableView::AnimationOptions::effectFade);
    EXPECT_EQ(f.names(), "docs -docs/a.xib -docs/more -docs/new.xib c.xib");
    EXPECT_EQ(f.outline->selectedRow(), 4);

    // A reference into the docs entry itself. It stays valid through the rotate below, which moves
    // only the pointers held by the root.
    auto& docs = tree.root->children[0]->children;
    docs.erase(docs.begin());
    f.outline->removeItemsAtIndexes({0}, tree.root->children[0], NSTableView::AnimationOptions::effectFade);
    EXPECT_EQ(f.names(), "docs -docs/more -docs/new.xib c.xib");
    EXPECT_EQ(f.outline->rowForItem(last), 3);
    EXPECT_EQ(f.outline->selectedRow(), 3);

    std::rotate(tree.root->children.begin(), tree.root->children.begin() + 1, tree.root->children.end());
    // A null parent means the root. The rotate has turned docs, c.xib into c.xib, docs, which is a
    // move from 1 to 0.
    f.outline->moveItemAtIndex(1, nullptr, 0, nullptr);
    EXPECT_EQ(f.names(), "c.xib docs -docs/more -docs/new.xib");
    EXPECT_EQ(f.outline->selectedRow(), 0);

    // A reload of the folder with its children reads them again; a collapsed one has nothing to reload.
    docs.push_back(std::make_shared<Entry>("docs/z.xib"));
    f.outline->reloadItem(tree.root->children[1], true);
    EXPECT_EQ(f.names(), "c.xib docs -docs/more -docs/new.xib -docs/z.xib");
    f.outline->reloadItem(docs[0], true);
    EXPECT_EQ(f.names(), "c.xib docs -docs/more -docs/new.xib -docs/z.xib");
    EXPECT_EQ(f.outline->rowForItem(std::make_shared<Entry>("stranger")), -1);
}

TEST(NSOutlineView, WeakItemsGoAwayWithTheirOwners)
{
    Tree tree;
    Fixture f(tree);
    f.outline->setStronglyReferencesItems(false);
    f.outline->reloadData();
    // Drops the last owner of c.xib. Its row stays until the next reload, but its item is already
    // null.
    tree.root->children.pop_back();
    EXPECT_EQ(f.names(), "docs (gone)");
    f.outline->reloadData();
    EXPECT_EQ(f.names(), "docs");
}

TEST(NSOutlineView, AHeaderedOutlineShowsItsTree)
{
    Tree tree;
    Fixture f(tree, true, {260, 130});
    f.outline->setIndentationPerLevel(14);
    f.outline->setGridStyleMask(NSTableView::GridLineStyle::solidVerticalGridLineMask);
    f.outline->expandItem(tree.root->children[0], true);
    f.outline->selectRowIndexes({2}, false);
    f.scrollView->layoutSubtreeIfNeeded();
    QImage grab = testsupport::grabToArtifact(*f.scrollView, "outlineview-header.png");
    // The arguments are column, then row, so this is the size of docs/a.xib. False asks only for a
    // view that already exists, so layout comes first.
    auto* sizeCell = dynamic_cast<NSTableCellView*>(f.outline->viewAtColumn(1, 1, false));
    ASSERT_TRUE(sizeCell && sizeCell->textField());
    EXPECT_EQ(sizeCell->textField()->stringValue(), "1024");
    // A folder's size is an empty Any, and its cell has no view.
    EXPECT_EQ(f.outline->viewAtColumn(1, 0, false), nullptr);
    EXPECT_EQ(grab.size(), QSize(260, 130));
}

TEST(NSOutlineView, EditingACellRenamesItsItem)
{
    Tree tree;
    Fixture f(tree);
    f.outline->expandItem(tree.root->children[0]);
    f.outline->editColumn(1, 1, nullptr, true);
    // shouldEditTableColumnItem refuses the size column, so no row is being edited.
    EXPECT_EQ(f.outline->editedRow(), -1);
    f.outline->editColumn(0, 1, nullptr, true);
    ASSERT_EQ(f.outline->editedRow(), 1);
    auto* cell = dynamic_cast<NSTableCellView*>(f.outline->viewAtColumn(0, 1, false));
    ASSERT_TRUE(cell && cell->textField());
    cell->textField()->qtLineEdit()->setText("z.xib");
    QTest::keyClick(cell->textField()->qtLineEdit(), Qt::Key_Return);
    QTest::qWait(1);
    // The path is still the old one, since the tree only records the edit.
    EXPECT_EQ(tree.renames, std::vector<std::string>{"docs/a.xib name z.xib"});
}

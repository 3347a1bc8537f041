/*
 * Drives a tab view controller over integer identifiers through subclasses that note which hooks
 * and overrides run. The tabs and the panes inside them can append to one shared log held by
 * reference, so a single comparison checks both which hooks ran and in what order. Some tests put
 * the controller in a real window, because layout passes and first appearance need one; the others
 * work on a bare controller and check index, item and view lookups.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/GenericTabViewController.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/GenericViewController.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/View.h"

#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSWindow.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace qo;

namespace {

using Log = std::vector<std::string>;

// The two public overrides record and then forward to the base, so the controller behaves
// normally. The setup hooks replace the base versions without forwarding.
class RecordingTabs : public GenericTabViewController<int> {
public:
    explicit RecordingTabs(Log& log) : log_(log) {}

    int layoutDefaults = 0;
    int layouts = 0;
    std::vector<long> writes;

    void viewDidLayout() override
    {
        ++layouts;
        GenericTabViewController::viewDidLayout();
    }
    void setSelectedTabViewItemIndex(long index) override
    {
        writes.push_back(index);
        GenericTabViewController::setSelectedTabViewItemIndex(index);
    }

protected:
    void setupUI() override { log_.push_back("setupUI"); }
    void setupLayout() override { log_.push_back("setupLayout"); }
    void setupDataSource() override { log_.push_back("setupDataSource"); }
    void setupHandlers() override { log_.push_back("setupHandlers"); }
    void setupDefaults() override { log_.push_back("setupDefaults"); }
    // Counted instead of logged: it can run once per layout pass, and logging it would upset the
    // exact comparison of the one-time hooks.
    void setupLayoutDefaults() override { ++layoutDefaults; }

private:
    Log& log_;
};

class Pane : public GenericViewController<View> {
public:
    explicit Pane(Log& log) : log_(log) {}

protected:
    void setupUI() override { log_.push_back("pane setupUI"); }
    void setupLayout() override { log_.push_back("pane setupLayout"); }
    void setupDataSource() override { log_.push_back("pane setupDataSource"); }
    void setupHandlers() override { log_.push_back("pane setupHandlers"); }
    void setupDefaults() override { log_.push_back("pane setupDefaults"); }
    void setupLayoutDefaults() override { log_.push_back("pane setupLayoutDefaults"); }

private:
    Log& log_;
};

// The null second argument leaves the item without a pane, which is enough where only identifiers
// and positions matter.
std::shared_ptr<GenericTabViewItem<int>> item(int id) { return std::make_shared<GenericTabViewItem<int>>(id, nullptr); }

}  // namespace

TEST(TabViewController, LayoutDefaultsRunOnEveryPassUntilTheViewFirstAppears)
{
    Log log;
    auto tabs = std::make_shared<RecordingTabs>(log);
    NSWindow window(CGRect(100, 100, 400, 300), NSWindow::StyleMask::titled | NSWindow::StyleMask::resizable);
    // Installing the controller loads its view, which runs the five hooks, and brings on the first
    // layout pass.
    window.setContentViewController(tabs);
    EXPECT_EQ(log, (Log{"setupUI", "setupLayout", "setupDataSource", "setupHandlers", "setupDefaults"}));
    ASSERT_EQ(tabs->layouts, 1);
    // Asks for a second pass while the window is still unshown, so the defaults must run again:
    // two passes, two calls.
    tabs->view()->setNeedsLayout(true);
    window.layoutIfNeeded();
    EXPECT_EQ(tabs->layouts, 2);
    EXPECT_EQ(tabs->layoutDefaults, 2);

    window.makeKeyAndOrderFront();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.qtWidget()));
    // Showing the window may add passes of its own, so both counters are read afterwards and the
    // resize is measured against them.
    int atAppearance = tabs->layoutDefaults;
    int layouts = tabs->layouts;
    window.setFrame(CGRect(100, 100, 600, 500));
    EXPECT_GT(tabs->layouts, layouts);
    EXPECT_EQ(tabs->layoutDefaults, atAppearance);
    window.close();
}

TEST(TabViewController, SelectionWritesTheIndexOnlyWhenItChanges)
{
    Log log;
    RecordingTabs tabs(log);
    tabs.setItems({item(10), item(20), item(30)});
    // Drops whatever filling the tabs wrote, leaving only the writes that select causes.
    tabs.writes.clear();

    // Identifier 20 sits second among 10, 20 and 30, so index 1 is written.
    tabs.select(20);
    EXPECT_EQ(tabs.writes, std::vector<long>{1});
    EXPECT_EQ(tabs.selectedTabViewItemIndex(), 1);
    // Index 1 is already selected, and 99 matches no item, so neither call may write.
    tabs.select(20);
    tabs.select(99);
    EXPECT_EQ(tabs.writes, std::vector<long>{1});
}

TEST(TabViewController, LookupByIdentifierPassesOverOtherTypesAndStopsAtTheFirstMatch)
{
    Log log;
    RecordingTabs tabs(log);
    auto plain = std::make_shared<TabViewItem>(std::any(5));
    auto generic = item(5);
    auto named = std::make_shared<TabViewItem>(std::any(std::string("7")));
    auto untitled = std::make_shared<TabViewItem>();
    // The order fixes the expected indexes: untitled 0, named 1, plain 2, generic 3. Identifier 5
    // occurs at 2 and 3, and the first wins.
    for (const auto& each : std::vector<std::shared_ptr<NSTabViewItem>>{untitled, named, plain, generic})
        tabs.addTabViewItem(each);

    // A string identifier is not an integer one, and an item without one is passed over.
    EXPECT_EQ(tabs.index(7), std::nullopt);
    // The plain item comes first: its index, but no generic item.
    EXPECT_EQ(tabs.index(5), 2);
    EXPECT_EQ(tabs.item(5), nullptr);
    // Only the generic item is returned, though the tab view holds four.
    EXPECT_EQ(tabs.items(), std::vector<std::shared_ptr<GenericTabViewItem<int>>>{generic});

    auto later = item(8);
    tabs.addTabViewItem(later);
    EXPECT_EQ(tabs.item(8), later);

    // Writing the items replaces every item, of whatever class.
    tabs.setItems({});
    EXPECT_TRUE(tabs.tabViewItems().empty());
    tabs.setItems({later, generic});
    EXPECT_EQ(tabs.tabViewItems().size(), 2u);
    EXPECT_EQ(tabs.index(5), 1);
}

TEST(TabViewController, AGenericViewControllersViewIsItsContentView)
{
    Log log;
    auto pane = std::make_shared<Pane>(log);
    // Asking for the content view sets that view up but runs none of the pane's hooks, hence the
    // empty log.
    View* content = pane->contentView();
    ASSERT_NE(content, nullptr);
    EXPECT_TRUE(content->isSetUp());
    EXPECT_TRUE(log.empty());

    RecordingTabs tabs(log);
    log.clear();
    // Adding the item loads the pane. Its setupLayoutDefaults entry is missing from the expected
    // log because loading alone does not run it.
    tabs.setItems({std::make_shared<GenericTabViewItem<int>>(1, pane)});
    EXPECT_EQ(pane->view(), content);
    // Installed as it is: the ladder view keeps its constraints, and the tab view pins it.
    EXPECT_FALSE(content->translatesAutoresizingMaskIntoConstraints());
    EXPECT_EQ(content->superview(), &tabs.tabView());
    EXPECT_EQ(log, (Log{"pane setupUI", "pane setupLayout", "pane setupDataSource", "pane setupHandlers",
                        "pane setupDefaults"}));

    // A plain view class is made with its own initialiser.
    GenericViewController<NSView> plain;
    ASSERT_NE(plain.contentView(), nullptr);
    EXPECT_EQ(plain.view(), plain.contentView());
}

TEST(TabViewController, APaneSelectedByIdentifierFillsTheTabView)
{
    Log log;
    auto tabs = std::make_shared<RecordingTabs>(log);
    auto first = std::make_shared<Pane>(log);
    auto second = std::make_shared<Pane>(log);
    tabs->setItems({std::make_shared<GenericTabViewItem<int>>(1, first), std::make_shared<GenericTabViewItem<int>>(2, second)});
    NSWindow window(CGRect(100, 100, 300, 200), NSWindow::StyleMask::titled);
    window.setContentViewController(tabs);
    window.makeKeyAndOrderFront();
    tabs->select(2);
    // Completes the layout after the switch, so the second pane's frame is final before it is
    // compared.
    window.layoutIfNeeded();
    EXPECT_EQ(second->view()->frame(), tabs->tabView().bounds());
    // The unselected pane must be out of the view tree, not merely covered.
    EXPECT_EQ(first->view()->superview(), nullptr);
    window.close();
}

/*
 * Drives a tab view controller with three children inside a real window and checks selection, view
 * hierarchy, window size, title and the toolbar style's buttons. The children write their
 * appearance callbacks to one shared log, and the controller subclass counts selections and can
 * refuse them. The fixture puts the controller into the window, and show() brings that window up
 * and then clears the log and the count, so that a test sees just what its own steps cause.
 */
#include "AppKit/NSAppearance.h"
#include "AppKit/NSImage.h"
#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSGraphicsContext.h"
#include "AppKitQt/NSTabViewController.h"
#include "AppKitQt/NSTextField.h"
#include "AppKitQt/NSWindow.h"
#include "TestSupportGui/Grabs.h"

#include <QPainter>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Keeps a reference to the log, which must therefore outlive the child. Entries from different
// children land in one list, which is what lets a test check their relative order.
class Child : public NSViewController {
public:
    // The title is set from the member because the parameter has already been moved from. The
    // item's label is later taken from this title.
    Child(std::string name, Log& log) : name_(std::move(name)), log_(log) { setTitle(name_); }

    void loadView() override
    {
        auto* view = new NSView(CGRect(0, 0, 100, 100));
        auto* label = NSTextField::labelWithString("The " + name_ + " pane");
        label->setFrameOrigin({20, 20});
        view->addSubview(label);
        setView(view);
    }
    void viewWillAppear() override { log_.push_back(name_ + " willAppear"); }
    void viewDidAppear() override { log_.push_back(name_ + " didAppear"); }
    void viewWillDisappear() override { log_.push_back(name_ + " willDisappear"); }
    void viewDidDisappear() override { log_.push_back(name_ + " didDisappear"); }

private:
    std::string name_;
    Log& log_;
};

class Tabs : public NSTabViewController {
public:
    int didSelect = 0;
    // While set, the hook below turns down selections, which lets a test check that a refused one
    // leaves the index alone.
    bool refuses = false;

    bool tabViewShouldSelectTabViewItem(NSTabView&, NSTabViewItem*) override { return !refuses; }
    void tabViewDidSelectTabViewItem(NSTabView&, NSTabViewItem*) override { ++didSelect; }
};

std::shared_ptr<NSImage> disc(QColor colour)
{
    // The colour is captured by value because the drawing function can run after this function has
    // returned. The circle keeps 2 points clear on each side, so it is 28 across in an image of
    // 32.
    return NSImage::imageWithSize({32, 32}, true, [colour](CGRect rect) {
        QPainter& painter = currentPainter();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(QRectF(rect.origin.x + 2, rect.origin.y + 2, rect.size.width - 4, rect.size.height - 4));
        return true;
    });
}

class TabViewControllerTest : public testing::Test {
protected:
    void SetUp() override
    {
        NSApplication::shared();
        for (const char* name : {"General", "Output", "Advanced"}) {
            children.push_back(std::make_shared<Child>(name, log));
            // The item and the fixture share the child, so tests can still ask it for its view or
            // parent after its item is removed.
            tabs->addTabViewItem(NSTabViewItem::tabViewItemWithViewController(children.back()));
        }
        window.setContentViewController(tabs);
    }
    void TearDown() override { window.close(); }

    void show()
    {
        window.makeKeyAndOrderFront();
        // Clearing comes after the window is shown, because showing it makes the first child
        // appear and would leave entries in the log.
        log.clear();
        tabs->didSelect = 0;
    }

    // Declared first and so destroyed last: the children, the controller and the window are gone
    // before the log they write to.
    Log log;
    std::vector<std::shared_ptr<Child>> children;
    std::shared_ptr<Tabs> tabs = std::make_shared<Tabs>();
    NSWindow window{CGRect(100, 100, 420, 260), NSWindow::StyleMask::titled | NSWindow::StyleMask::resizable};
};

} // namespace

TEST_F(TabViewControllerTest, OnlyTheSelectedChildsViewIsInTheHierarchy)
{
    show();
    EXPECT_EQ(tabs->selectedTabViewItemIndex(), 0);
    EXPECT_EQ(tabs->childViewControllers().size(), 3u);
    tabs->setSelectedTabViewItemIndex(2);

    EXPECT_EQ(tabs->selectedTabViewItemIndex(), 2);
    // The two children's calls interleave: both are told what will happen before either is told
    // that it did.
    EXPECT_EQ(log, (Log{"General willDisappear", "Advanced willAppear", "General didDisappear", "Advanced didAppear"}));
    EXPECT_EQ(tabs->didSelect, 1);
    for (int i : {0, 1}) {
        NSView* view = children[std::size_t(i)]->view();
        EXPECT_EQ(view->superview(), nullptr) << i;
        EXPECT_EQ(view->window(), nullptr) << i;
    }
    NSView* shown = children[2]->view();
    EXPECT_EQ(shown->superview(), &tabs->tabView());
    EXPECT_EQ(shown->frame(), tabs->tabView().bounds());

    // Selecting the selected item, or an index outside the items, does nothing.
    log.clear();
    // With three items, 3 is just past the end and -1 just before the start. Both are ignored
    // rather than clamped to the nearest item.
    for (long index : {2L, 3L, -1L}) tabs->setSelectedTabViewItemIndex(index);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(tabs->didSelect, 1);

    // Only the shown child hears the window go and come back.
    window.orderOut();
    window.makeKeyAndOrderFront();
    EXPECT_EQ(log, (Log{"Advanced willDisappear", "Advanced didDisappear", "Advanced willAppear", "Advanced didAppear"}));
}

TEST_F(TabViewControllerTest, ItemsComeAndGoWithTheirChildren)
{
    show();
    auto extra = std::make_shared<Child>("Extra", log);
    auto item = NSTabViewItem::tabViewItemWithViewController(extra);
    EXPECT_EQ(item->label(), "Extra");
    // The order is now General, Extra, Output, Advanced, with General still selected.
    tabs->insertTabViewItem(item, 1);
    EXPECT_EQ(tabs->tabViewItems()[1], item);
    EXPECT_EQ(extra->parentViewController(), tabs.get());
    EXPECT_EQ(tabs->tabViewItemForViewController(extra.get()), item.get());

    // Removing the selected item selects its neighbour; the removed child hears it go.
    tabs->setSelectedTabViewItemIndex(1);
    log.clear();
    tabs->removeTabViewItem(item.get());
    EXPECT_EQ(extra->parentViewController(), nullptr);
    EXPECT_EQ(extra->view()->superview(), nullptr);
    // The index stays 1 although the item changed: Output moved down from 2 into the place that
    // Extra left.
    EXPECT_EQ(tabs->selectedTabViewItemIndex(), 1);
    EXPECT_EQ(log, (Log{"Extra willDisappear", "Output willAppear", "Extra didDisappear", "Output didAppear"}));
    EXPECT_EQ(tabs->tabViewItemForViewController(extra.get()), nullptr);

    // A refused selection changes nothing.
    tabs->refuses = true;
    tabs->setSelectedTabViewItemIndex(0);
    EXPECT_EQ(tabs->selectedTabViewItemIndex(), 1);
    tabs->refuses = false;

    // The item removed earlier can be used again. Replacing the list drops the other children and
    // selects the first new item, while an empty list leaves -1 as the index.
    tabs->setTabViewItems({item});
    EXPECT_EQ(tabs->tabViewItems().size(), 1u);
    EXPECT_EQ(tabs->selectedTabViewItemIndex(), 0);
    EXPECT_EQ(tabs->childViewControllers().size(), 1u);
    tabs->setTabViewItems({});
    EXPECT_EQ(tabs->selectedTabViewItemIndex(), -1);
    EXPECT_TRUE(tabs->tabView().subviews().empty());
}

TEST_F(TabViewControllerTest, TheToolbarStyleSelectsByItsButtons)
{
    QColor colours[] = {QColor(0x4a, 0x90, 0xd9), QColor(0xe0, 0x8a, 0x2c), QColor(0x6a, 0xb0, 0x4c)};
    for (std::size_t i = 0; i < 3; ++i) tabs->tabViewItems()[i]->setImage(disc(colours[i]));
    tabs->setTabStyle(NSTabViewControllerTabStyle::toolbar);
    show();
    QList<QToolButton*> buttons = tabs->view()->findChildren<QToolButton*>();
    // An assertion rather than an expectation, since the lines below index into the list.
    ASSERT_EQ(buttons.size(), 3);
    EXPECT_EQ(buttons[1]->text(), "Output");
    EXPECT_EQ(buttons[1]->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_TRUE(buttons[0]->isChecked());

    QTest::mouseClick(buttons[1], Qt::LeftButton);
    EXPECT_EQ(tabs->selectedTabViewItemIndex(), 1);
    EXPECT_FALSE(buttons[0]->isChecked());
    EXPECT_TRUE(buttons[1]->isChecked());
    // A click on the selected button keeps it selected.
    QTest::mouseClick(buttons[1], Qt::LeftButton);
    // A plain checkable button would switch itself off on a second click. Here it stays checked,
    // and the click does not count as another selection.
    EXPECT_TRUE(buttons[1]->isChecked());
    EXPECT_EQ(tabs->didSelect, 1);

    // The tab view sits below the row of buttons.
    CGRect tabFrame = tabs->tabView().frame();
    // The controller's view has y growing upwards, so the row lies above the tab view's maxY. Its
    // height is one button plus 8 points, and together they fill the view.
    EXPECT_EQ(tabFrame.maxY() + buttons[1]->height() + 8, tabs->view()->bounds().size.height);
    testsupport::grabToArtifact(*tabs->view(), "tab-view-controller-toolbar.png");

    tabs->setTabStyle(NSTabViewControllerTabStyle::unspecified);
    // Frames are read next, so the pending layout has to run first for the tab view to take over
    // the room of the row.
    window.layoutIfNeeded();
    EXPECT_EQ(tabs->tabView().frame(), tabs->view()->bounds());
    // Without the row there are no buttons to keep, however many items come.
    children.push_back(std::make_shared<Child>("Extra", log));
    tabs->addTabViewItem(NSTabViewItem::tabViewItemWithViewController(children.back()));
    EXPECT_TRUE(tabs->view()->findChildren<QToolButton*>().isEmpty());
}

// Under a dark appearance the row of buttons is dark as the page below it, between its buttons and on them.
TEST_F(TabViewControllerTest, TheToolbarRowFollowsADarkAppearance)
{
    tabs->setTabStyle(NSTabViewControllerTabStyle::toolbar);
    window.setAppearance(NSAppearance::appearanceNamed(NSAppearanceNameDarkAqua));
    show();
    QList<QToolButton*> buttons = tabs->view()->findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 3);
    QWidget& top = *window.qtWidget();
    const QImage image = testsupport::grabToArtifact(top, "tab-view-controller-toolbar-dark.png");
    // Maps a button's rectangle into the coordinates of the window's widget, since that whole
    // widget is what was grabbed.
    auto place = [&](QToolButton* button) { return QRect(button->mapTo(&top, QPoint()), button->size()); };
    const QRect first = place(buttons[0]), second = place(buttons[1]);
    // QRect's right() is the last column inside the button, so adding 2 lands in the gap next to
    // it.
    EXPECT_LT(image.pixelColor(first.right() + 2, first.center().y()).lightness(), 100) << "between the buttons";
    EXPECT_LT(image.pixelColor(2, first.center().y()).lightness(), 100) << "at the row's edge";
    int light = 0;
    for (int x = second.left(); x <= second.right(); ++x)
        for (int y = second.top(); y <= second.bottom(); ++y) light += image.pixelColor(x, y).lightness() > 180;
    EXPECT_GT(light, 10) << "a light label";
    window.setAppearance(nullptr);
}

TEST_F(TabViewControllerTest, ASelectedChildsPreferredSizeSizesTheWindowsContent)
{
    show();
    // The size is stored now and takes effect when this child is selected, a few lines below.
    children[1]->setPreferredContentSize({360, 200});
    // Not selected: nothing moves.
    EXPECT_EQ(window.contentView()->frame().size, CGSize(420, 260));

    CGRect before = window.frame();
    tabs->setSelectedTabViewItemIndex(1);
    EXPECT_EQ(window.contentView()->frame().size, CGSize(360, 200));
    EXPECT_EQ(tabs->tabView().frame().size, CGSize(360, 200));
    // The top left corner stays.
    EXPECT_EQ(window.frame().origin.x, before.origin.x);
    // Window coordinates have y growing upwards, so keeping the top in place means that the origin
    // moves: the content gets 60 shorter and the origin's y rises by 60.
    EXPECT_EQ(window.frame().maxY(), before.maxY());

    // For the selected child a new size takes effect at once, without selecting it again.
    children[1]->setPreferredContentSize({300, 240});
    EXPECT_EQ(window.contentView()->frame().size, CGSize(300, 240));

    // In the toolbar style the window also makes room for the row of buttons.
    tabs->setTabStyle(NSTabViewControllerTabStyle::toolbar);
    tabs->setSelectedTabViewItemIndex(0);
    children[2]->setPreferredContentSize({360, 200});
    tabs->setSelectedTabViewItemIndex(2);
    // The child gets the full 360 by 200 that it asked for. The row's height is added to the
    // window's content and not taken from the child.
    EXPECT_EQ(tabs->tabView().frame().size, CGSize(360, 200));
    EXPECT_GT(window.contentView()->frame().size.height, 200);
}

TEST_F(TabViewControllerTest, TheSelectedChildsTitleBecomesTheControllersAndTheWindows)
{
    show();
    EXPECT_EQ(tabs->title(), "General");
    tabs->setSelectedTabViewItemIndex(1);
    EXPECT_EQ(tabs->title(), "Output");
    EXPECT_EQ(window.title(), "Output");

    // Without a title of its own, the child's item label stands in.
    children[2]->setTitle(std::nullopt);
    tabs->tabViewItems()[2]->setLabel("More");
    tabs->setSelectedTabViewItemIndex(2);
    EXPECT_EQ(window.title(), "More");

    tabs->setCanPropagateSelectedChildViewControllerTitle(false);
    tabs->setSelectedTabViewItemIndex(0);
    // With propagation off the title keeps its last value, though General is now selected.
    EXPECT_EQ(tabs->title(), "More");
}

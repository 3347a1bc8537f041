/*
 * Logs the set-up hooks of root views, controllers and collection items, and counts layout passes
 * against appearances. A root view is set up by `make` before its controller exists, while the
 * controller's hooks wait for the first read of `view()`. Layout defaults follow each layout pass
 * until the view first appears, then stop. The fixture owns the log and outlives the objects made
 * in its tests; items made by a collection view reach it through a static pointer that must be set
 * first.
 */
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C0TitlebarAccessoryViewController.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C1CollectionViewItem.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/ViewController.h"

#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSCollectionView.h"
#include "AppKitQt/NSWindow.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace qo;

namespace {

using Log = std::vector<std::string>;

std::string name(SystemAppearance appearance) { return std::string(appearance.description()); }

// The overrides write only to the log and don't call View's forms.
class RecordingRootView : public View {
public:
    explicit RecordingRootView(Log& log) : log_(log) {}

protected:
    void setupUI() override { log_.push_back("view setupUI"); }
    void setupLayout() override { log_.push_back("view setupLayout"); }
    void setupHandlers() override { log_.push_back("view setupHandlers"); }
    void setupDefaults() override { log_.push_back("view setupDefaults"); }
    void setupAppearance(SystemAppearance appearance) override { log_.push_back("view setupAppearance " + name(appearance)); }

private:
    Log& log_;
};

class RecordingController : public ViewController {
public:
    // `log_` is bound only after the base has taken the view. That is early enough, because the
    // controller's hooks run later, when the view is read.
    RecordingController(Log& log, std::unique_ptr<View> view) : ViewController(std::move(view)), log_(log) {}

    int layoutDefaults = 0;
    int layouts = 0;
    std::vector<bool> appearances;

    void loadView() override
    {
        // The base form runs first, so the entry describes the root view as loading left it.
        ViewController::loadView();
        log_.push_back(std::string("loadView ") + (øview().translatesAutoresizingMaskIntoConstraints() ? "translating " : "") +
                       std::to_string(øview().autoresizingMask()));
    }
    void viewDidLayout() override
    {
        // Counted before the base form runs, so `layouts` and `layoutDefaults` can be compared
        // pass by pass.
        ++layouts;
        ViewController::viewDidLayout();
    }

protected:
    void setupUI() override
    {
        // The entry ends in "bound" only if the root view already has an appearance callback when
        // the first controller hook runs.
        log_.push_back(std::string("controller setupUI") + (øview().onAppearanceDidChanged.callback() ? " bound" : ""));
    }
    void setupLayout() override { log_.push_back("controller setupLayout"); }
    void setupHandlers() override { log_.push_back("controller setupHandlers"); }
    void setupDefaults() override { log_.push_back("controller setupDefaults"); }
    void setupAppearance(SystemAppearance appearance) override
    {
        log_.push_back("controller setupAppearance " + name(appearance));
    }
    void setupLayoutDefaults() override { ++layoutDefaults; }
    void onViewDidAppear(bool isAnimated) override { appearances.push_back(isAnimated); }

private:
    Log& log_;
};

class Controllers : public testing::Test {
protected:
    // The appearance is fixed for the whole application so that the logged names are known, and
    // cleared at the end for the tests that follow.
    Controllers() { NSApplication::shared().setAppearance(NSAppearance::appearanceNamed(NSAppearanceNameAqua)); }
    ~Controllers() override { NSApplication::shared().setAppearance(nullptr); }

    std::shared_ptr<RecordingController> makeController()
    {
        // `make` runs the view's hooks while the argument is being built, so their entries come
        // before any from the controller.
        return std::make_shared<RecordingController>(log, make<RecordingRootView>(log));
    }

    Log log;
};

}  // namespace

TEST_F(Controllers, TheRootViewIsSetUpFirstAndTheControllerWhenItsViewIsRead)
{
    auto controller = makeController();
    Log view = {"view setupUI", "view setupLayout", "view setupHandlers", "view setupDefaults", "view setupAppearance light"};
    EXPECT_EQ(log, view);

    // The first read loads the view and runs the controller's hooks; the second read further down
    // must add nothing to the log.
    controller->view();
    Log loaded = view;
    loaded.insert(loaded.end(), {"loadView translating 18", "controller setupUI bound", "controller setupLayout",
                                 "controller setupHandlers", "controller setupDefaults",
                                 "controller setupAppearance light"});
    EXPECT_EQ(log, loaded);
    EXPECT_EQ(controller->view(), &controller->øview());
    controller->view();
    EXPECT_EQ(log.size(), loaded.size());
}

TEST_F(Controllers, AControllerMadeWithoutAViewMakesItsRootViewWhenRead)
{
    ViewController controller;
    // Reading the root view makes it and sets it up without loading the controller, so the loaded
    // flag is checked before `view()` is called.
    View& view = controller.øview();
    EXPECT_TRUE(view.isSetUp());
    EXPECT_FALSE(controller.isViewLoaded());
    EXPECT_EQ(controller.view(), &view);
}

TEST_F(Controllers, LayoutDefaultsRunOnEveryPassUntilTheViewFirstAppears)
{
    auto controller = makeController();
    NSWindow window(CGRect(100, 100, 400, 300), NSWindow::StyleMask::titled | NSWindow::StyleMask::resizable);
    window.setContentViewController(controller);
    // Setting the content controller runs one pass while the window is still hidden. The forced
    // pass after it makes two, and each ran the layout defaults.
    ASSERT_EQ(controller->layouts, 1);
    controller->view()->setNeedsLayout(true);
    window.layoutIfNeeded();
    EXPECT_EQ(controller->layoutDefaults, 2);

    window.makeKeyAndOrderFront();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.qtWidget()));
    // Showing the window may run more passes before the view appears, so the counts are taken
    // again here and not assumed to be 2.
    int atAppearance = controller->layoutDefaults;
    int layouts = controller->layouts;
    // The new size forces a layout. The pass counter must rise while the layout defaults stay
    // where they were.
    window.setFrame(CGRect(100, 100, 600, 500));
    EXPECT_GT(controller->layouts, layouts);
    EXPECT_EQ(controller->layoutDefaults, atAppearance);

    window.orderOut();
    window.makeKeyAndOrderFront();
    // Each showing is reported, not just the first, and both come as animated.
    EXPECT_EQ(controller->appearances, (std::vector<bool>{true, true}));
    window.close();
}

TEST_F(Controllers, TheControllerHearsAnAppearanceChangeBeforeItsRootView)
{
    auto root = make<RecordingRootView>(log);
    // The controller takes over this callback when its view loads, so "earlier callback" must be
    // missing from the final log.
    root->onAppearanceDidChanged.setCallback([this](const SystemAppearance&) { log.push_back("earlier callback"); });
    auto controller = std::make_shared<RecordingController>(log, std::move(root));
    NSWindow window(CGRect(100, 100, 400, 300), NSWindow::StyleMask::titled);
    window.setContentViewController(controller);
    window.makeKeyAndOrderFront();
    // Drops the entries from loading and showing, so that only the appearance change is compared.
    log.clear();

    NSApplication::shared().setAppearance(NSAppearance::appearanceNamed(NSAppearanceNameDarkAqua));
    // The controller's entry comes first because its callback runs before the root view's own
    // hook.
    EXPECT_EQ(log, (Log{"controller setupAppearance dark", "view setupAppearance dark"}));
    window.close();
}

TEST_F(Controllers, OnlyTheTitlebarAccessorySendsItsHooksPastAnOverriddenSetup)
{
    // Overrides `setup()` without calling the base form. All four hooks are still logged and
    // "setup" is not, so the accessory does not depend on that method to send them.
    class Accessory : public C0TitlebarAccessoryViewController<View> {
    public:
        explicit Accessory(Log& log) : C0TitlebarAccessoryViewController(make<View>()), log_(log) {}

    protected:
        void setup() override { log_.push_back("setup"); }
        void setupUI() override { log_.push_back("setupUI"); }
        void setupLayout() override { log_.push_back("setupLayout"); }
        void setupHandlers() override { log_.push_back("setupHandlers"); }
        void setupDefaults() override { log_.push_back("setupDefaults"); }

    private:
        Log& log_;
    };
    // Here the same override replaces the sending of the hooks, so `setupUI()` is never reached
    // and the log holds just "setup".
    class Controller : public ViewController {
    public:
        explicit Controller(Log& log) : log_(log) {}

    protected:
        void setup() override { log_.push_back("setup"); }
        void setupUI() override { log_.push_back("setupUI"); }

    private:
        Log& log_;
    };

    Accessory accessory(log);
    accessory.view();
    EXPECT_EQ(log, (Log{"setupUI", "setupLayout", "setupHandlers", "setupDefaults"}));
    EXPECT_EQ(accessory.view(), &accessory.øcontentView());
    EXPECT_EQ(accessory.øcontentView().autoresizingMask(), 18u);

    log.clear();
    Controller controller(log);
    controller.view();
    EXPECT_EQ(log, Log{"setup"});
}

namespace {

// Made by the collection view, so it reports to a log shared by all items.
class RecordingItem : public C1CollectionViewItem<View> {
public:
    // The collection view makes items from their class alone and passes no log, so this has to be
    // set before the first item is made.
    static inline Log* log = nullptr;
    static inline int made = 0;

    RecordingItem() { ++made; }

    int layoutDefaults = 0;
    int layouts = 0;
    int layoutsBeforeAppearance = 0;
    int appearances = 0;

    void viewDidLayout() override
    {
        ++layouts;
        // `appearances` is still 0 until `viewDidAppear()` has finished its base call, so this
        // counts the passes in which layout defaults are due.
        if (appearances == 0) ++layoutsBeforeAppearance;
        C1CollectionViewItem::viewDidLayout();
    }
    void viewDidAppear() override
    {
        C1CollectionViewItem::viewDidAppear();
        ++appearances;
    }

protected:
    void setupUI() override { log->push_back("setupUI"); }
    void setupLayout() override { log->push_back("setupLayout"); }
    void setupHandlers() override { log->push_back("setupHandlers"); }
    void setupDefaults() override { log->push_back("setupDefaults"); }
    void setupLayoutDefaults() override { ++layoutDefaults; }
};

const NSUserInterfaceItemIdentifier itemID("cid.recording");

class Items : public NSCollectionViewDataSource {
public:
    // Changed by the test between reloads, to take items away and bring them back.
    long count = 3;

    long numberOfItemsInSection(NSCollectionView&, long) override { return count; }
    std::shared_ptr<NSCollectionViewItem> itemForRepresentedObjectAtIndexPath(NSCollectionView& view,
                                                                              const NSIndexPath& path) override
    {
        // Gives back a reused item if there is one, and otherwise makes one from the registered
        // class.
        return view.makeItemWithIdentifier(itemID, path);
    }
};

}  // namespace

TEST_F(Controllers, ACollectionItemRunsItsHooksOnceAndLayoutDefaultsUntilItFirstAppears)
{
    RecordingItem::log = &log;
    // Statics keep their values between tests, so the count starts again from 0.
    RecordingItem::made = 0;
    auto layout = std::make_shared<NSCollectionViewGridLayout>();
    layout->setMaximumNumberOfRows(1);
    // Equal minimum and maximum fix the item size; three items take 240 of the 320 points, so all
    // of them are visible.
    layout->setMinimumItemSize({80, 24});
    layout->setMaximumItemSize({80, 24});
    layout->setMinimumInteritemSpacing(0);
    // Declared before the window, and so destroyed after the collection view that points to it.
    Items items;
    NSWindow window(CGRect(100, 100, 320, 24), NSWindow::StyleMask::titled);
    auto* collection = new NSCollectionView(CGRect(0, 0, 320, 24));
    window.contentView()->addSubview(collection);
    // The class has to be known before the data source is set, since items are then requested by
    // this identifier.
    collection->registerClassForItemWithIdentifier<RecordingItem>(itemID);
    collection->setCollectionViewLayout(layout);
    collection->setDataSource(&items);
    window.makeKeyAndOrderFront();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.qtWidget()));

    // Asked for anew each time, because a reload can change which items are visible and in what
    // order. The cast holds because no other item class is registered.
    auto shown = [&] {
        std::vector<RecordingItem*> found;
        for (NSCollectionViewItem* item : collection->visibleItems()) found.push_back(static_cast<RecordingItem*>(item));
        return found;
    };
    ASSERT_EQ(shown().size(), 3u);
    EXPECT_EQ(log.size(), 3u * 4u);
    // The first four entries are one item's hooks in full, so the items' set-ups don't interleave.
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 4),
              (Log{"setupUI", "setupLayout", "setupHandlers", "setupDefaults"}));
    for (RecordingItem* item : shown()) {
        EXPECT_EQ(item->view(), &item->øview());
        EXPECT_TRUE(item->øview().translatesAutoresizingMaskIntoConstraints());
        EXPECT_EQ(item->øview().autoresizingMask(), 18u);
        EXPECT_EQ(item->appearances, 1);
        EXPECT_GE(item->layoutsBeforeAppearance, 1);
        // One run for each pass before the appearance; the check above makes sure that there was
        // at least one.
        EXPECT_EQ(item->layoutDefaults, item->layoutsBeforeAppearance);
    }

    // Later passes, bigger items and reuse: no more hooks, no more layout defaults.
    std::vector<int> atAppearance;
    for (RecordingItem* item : shown()) atAppearance.push_back(item->layoutDefaults);
    layout->setMinimumItemSize({100, 24});
    layout->setMaximumItemSize({100, 24});
    // Forces a pass on each item, now that all have appeared. At 100 wide they take 300 points and
    // still fit.
    for (RecordingItem* item : shown()) item->view()->setNeedsLayout(true);
    window.layoutIfNeeded();
    // Going down to one item and back to three sends two of them through reuse. With `made` still
    // 3, no new ones were created.
    items.count = 1;
    collection->reloadData();
    items.count = 3;
    collection->reloadData();
    window.layoutIfNeeded();
    ASSERT_EQ(shown().size(), 3u);
    EXPECT_EQ(RecordingItem::made, 3);
    EXPECT_EQ(log.size(), 3u * 4u);
    std::vector<int> now;
    for (RecordingItem* item : shown()) {
        now.push_back(item->layoutDefaults);
        EXPECT_GT(item->layouts, item->layoutsBeforeAppearance);
        EXPECT_EQ(item->øview().frame().size, CGSize(100, 24));
    }
    // Reuse may bring the items back in another order, so the counts are compared as sorted lists.
    std::sort(now.begin(), now.end());
    std::sort(atAppearance.begin(), atAppearance.end());
    EXPECT_EQ(now, atAppearance);
    window.close();
    // The log ends with this test's fixture, so the static pointer must not keep pointing to it.
    RecordingItem::log = nullptr;
}

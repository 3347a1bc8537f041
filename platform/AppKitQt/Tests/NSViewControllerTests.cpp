/*
 * Checks when view controllers load their views, which appearance and layout messages they hear,
 * and where they stand in the responder chain. A recording controller writes each call to a log
 * that parent and child share, so the order across both can be compared. Further tests cover who
 * deletes a view when its controller goes, and how a window controller joins the chain.
 */
#include "AppKitQt/NSViewController.h"
#include "AppKitQt/NSWindow.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RecordingController : public NSViewController {
public:
    // Only a reference to the log is kept, so the log has to outlive the controller.
    RecordingController(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void loadView() override
    {
        log_.push_back(name_ + " loadView");
        setView(new NSView(CGRect(0, 0, 100, 100)));
    }
    void viewDidLoad() override { log_.push_back(name_ + " viewDidLoad"); }
    void viewWillAppear() override { log_.push_back(name_ + " viewWillAppear"); }
    void viewDidAppear() override { log_.push_back(name_ + " viewDidAppear"); }
    void viewWillDisappear() override { log_.push_back(name_ + " viewWillDisappear"); }
    void viewDidDisappear() override { log_.push_back(name_ + " viewDidDisappear"); }
    void viewDidLayout() override { log_.push_back(name_ + " viewDidLayout"); }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

} // namespace

TEST(NSViewControllerLifecycle, TheViewLoadsLazilyAndHearsAppearAndLayout)
{
    std::vector<std::string> log;
    auto controller = std::make_shared<RecordingController>(log, "main");
    auto child = std::make_shared<RecordingController>(log, "child");
    // Linking the controllers loads neither view. Loading waits for the first call to view().
    controller->addChildViewController(child);
    EXPECT_FALSE(controller->isViewLoaded());
    EXPECT_TRUE(log.empty());

    NSView* view = controller->view();
    EXPECT_EQ(controller->view(), view);
    EXPECT_EQ(log, (std::vector<std::string>{"main loadView", "main viewDidLoad"}));
    // This call loads the child's view. Once added, the chain runs from the child's view to the
    // child controller and then to the parent's view.
    view->addSubview(child->view());
    EXPECT_EQ(child->view()->nextResponder(), child.get());
    EXPECT_EQ(child->nextResponder(), view);

    log.clear();
    NSWindow window(CGRect(0, 0, 300, 200), NSWindow::StyleMask::titled | NSWindow::StyleMask::resizable);
    window.setContentViewController(controller);
    EXPECT_EQ(window.contentView(), view);
    EXPECT_EQ(controller->nextResponder(), &window);
    // Cleared again so that only messages caused by showing the window are compared.
    log.clear();
    window.makeKeyAndOrderFront();
    // The "will" messages reach parent and child before either hears "did".
    EXPECT_EQ(log, (std::vector<std::string>{"main viewWillAppear", "child viewWillAppear", "main viewDidAppear",
                                             "child viewDidAppear"}));

    log.clear();
    window.setFrame(CGRect(0, 0, 400, 300));
    // Resizing the window lays out its content view only, so the child hears nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"main viewDidLayout"}));

    log.clear();
    window.orderOut();
    EXPECT_EQ(log, (std::vector<std::string>{"main viewWillDisappear", "child viewWillDisappear",
                                             "main viewDidDisappear", "child viewDidDisappear"}));

    child->removeFromParentViewController();
    EXPECT_TRUE(controller->childViewControllers().empty());
    EXPECT_EQ(child->parentViewController(), nullptr);
}

TEST(NSViewControllerLifecycle, AControllerOwnsAViewOutsideAnyTree)
{
    std::vector<std::string> log;
    auto controller = std::make_shared<RecordingController>(log, "main");
    QPointer<NSView> view = controller->view();
    controller.reset();
    // With no superview the controller is the view's only owner. QPointer turns null when the view
    // is deleted.
    EXPECT_TRUE(view.isNull());

    auto kept = std::make_shared<RecordingController>(log, "kept");
    NSView parent(CGRect(0, 0, 10, 10));
    QPointer<NSView> placed = kept->view();
    parent.addSubview(placed);
    kept.reset();
    // The superview owns the view now, so it survives its controller.
    ASSERT_FALSE(placed.isNull());
    // The chain must skip the controller that has gone and lead straight to the superview.
    EXPECT_EQ(placed->nextResponder(), &parent);
}

TEST(NSWindowControllers, AWindowControllerShowsItsWindowAndJoinsTheChain)
{
    auto window = std::make_shared<NSWindow>(CGRect(0, 0, 100, 100), NSWindow::StyleMask::titled);
    NSWindowController controller(window);
    EXPECT_EQ(window->nextResponder(), &controller);
    controller.showWindow();
    EXPECT_TRUE(window->isVisible());
    window->orderOut();
}

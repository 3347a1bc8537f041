#include "OndrixAppUI/Document/DocumentSplitViewController.h"

#include "DocumentViewTest.h"

#include "OndrixApp/Settings/Persisted/AppColor.h"

#include "OndrixKit/Generation/EncodingSettings.h"
#include "OndrixKit/Generation/Generator/DocumentGeneration.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentElement.h"

#include "vynFoundationTypes/QORTransformer.h"

#include "AppKitQt/NSViewController.h"
#include "Foundation/NSUserDefaults.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace ondrix {
namespace {

// Holds the split view controller's view at the top left of its own, the right and bottom edges giving way,
// so that the split view's smallest size shows in its frame when the window is smaller.
class Host : public NSViewController {
public:
    explicit Host(std::shared_ptr<DocumentSplitViewController> split) : split_(std::move(split)) {}

    void loadView() override
    {
        auto* root = new NSView(CGRect(0, 0, 100, 100));
        setView(root);
        addChildViewController(split_);
        NSView& held = *split_->view();
        held.setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(&held);
        auto yielding = [](std::shared_ptr<NSLayoutConstraint> constraint) {
            constraint->setPriority(NSLayoutConstraint::Priority(500));
            return constraint;
        };
        NSLayoutConstraint::activateConstraints({held.leadingAnchor().constraintEqualToAnchor(root->leadingAnchor()),
                                                 held.topAnchor().constraintEqualToAnchor(root->topAnchor()),
                                                 yielding(root->trailingAnchor().constraintEqualToAnchor(held.trailingAnchor())),
                                                 yielding(root->bottomAnchor().constraintEqualToAnchor(held.bottomAnchor()))});
    }

private:
    std::shared_ptr<DocumentSplitViewController> split_;
};

// A document split view in a window of its own, shown.
struct SplitWindow {
    explicit SplitWindow(CGSize size)
    {
        window.setContentViewController(std::make_shared<Host>(controller));
        window.setContentSize(size);
        window.makeKeyAndOrderFront();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.qtWidget()));
        window.layoutIfNeeded();
    }
    ~SplitWindow() { window.close(); }

    // A small document in the XML pane and its generated files below.
    void load()
    {
        const std::string text = test::documentText("iOS.CocoaTouch", 1);
        auto document = DocumentElement::make(qo::QORTransformer(Data(text)).transform());
        const EncodingSettings settings("Author", "Company", "Project", Date(0), "en_GB", "Europe/London");
        GeneratorResult result = generateFiles({Data(text), document}, settings);
        controller->files().viewController()->show(result.runtime, result.files);
        controller->xib().view().process(Data(text), document);
        window.layoutIfNeeded();
    }

    NSSplitView& split() { return controller->splitView(); }
    NSView& xmlPane() { return *controller->xib().viewController()->view(); }
    NSView& filesPane() { return *controller->files().viewController()->view(); }
    CGFloat divider() { return split().positionOfDividerAtIndex(0); }
    void resize(CGSize size)
    {
        window.setContentSize(size);
        window.layoutIfNeeded();
    }
    // Waits for the animation and its completion.
    void toggle(DocumentViewID pane, bool animates = true)
    {
        NSSplitViewItem& item = pane == DocumentViewID::xib ? *controller->xib().item() : *controller->files().item();
        const bool collapsing = !item.isCollapsed();
        controller->toggle(pane);
        if (!animates) return;
        // Once collapsed, the completion lets go of both equality constraints; once expanded the one of the
        // orientation is back.
        const auto& equal = split().isVertical() ? controller->equalHeight() : controller->equalWidth();
        auto done = [&] { return item.isCollapsed() == collapsing && equal->isActive() != collapsing; };
        EXPECT_TRUE(QTest::qWaitFor(done, 2000));
        // An expanding pane counts as expanded from the start.
        QTest::qWait(250);
        window.layoutIfNeeded();
    }

    Application& app = test::application();
    std::shared_ptr<DocumentSplitViewController> controller = std::make_shared<DocumentSplitViewController>();
    NSWindow window{CGRect(100, 100, 300, 200), NSWindow::StyleMask::titled};
};

class DocumentSplitViewControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::application();
        forgetDivider();
    }
    void TearDown() override { forgetDivider(); }

    static void forgetDivider()
    {
        DocumentSplitViewController probe;
        NSUserDefaults::standard()->removeObjectForKey("NSSplitView Subview Frames " + probe.splitViewAutosaveName());
    }
};

TEST_F(DocumentSplitViewControllerTest, ThePanesAreStackedXmlOnTopAndNeverSmallerThanTheirMinimums)
{
    SplitWindow shown({480, 240});
    NSSplitView& split = shown.split();
    EXPECT_TRUE(shown.controller->splitViewAutosaveName().ends_with("-restoration@splitView"));
    EXPECT_EQ(split.autosaveName(), shown.controller->splitViewAutosaveName());
    EXPECT_FALSE(split.isVertical());
    EXPECT_EQ(split.dividerStyle(), NSSplitViewDividerStyle::thin);
    EXPECT_EQ(split.dividerThickness(), 1);
    EXPECT_EQ(split.dividerColor(), appSeparator());
    ASSERT_EQ(split.arrangedSubviews(), (std::vector<NSView*>{&shown.xmlPane(), &shown.filesPane()}));
    EXPECT_TRUE(shown.controller->equalWidth()->isActive());
    EXPECT_FALSE(shown.controller->equalHeight()->isActive());

    // The window is smaller than both panes need.
    EXPECT_EQ(split.frame().size, CGSize(600, 401));
    EXPECT_EQ(shown.xmlPane().frame(), CGRect(0, 0, 600, 200));
    EXPECT_EQ(shown.filesPane().frame(), CGRect(0, 201, 600, 200));
    EXPECT_EQ(shown.controller->xib().view().frame().size, CGSize(600, 200));

    shown.resize({800, 500});
    shown.load();
    EXPECT_EQ(split.frame().size, CGSize(800, 500));
    EXPECT_EQ(shown.xmlPane().frame().minY(), 0) << "on top";
    EXPECT_GE(shown.xmlPane().frame().size.height, 200);
    EXPECT_GE(shown.filesPane().frame().size.height, 200);
    EXPECT_EQ(shown.xmlPane().frame().size.height + 1 + shown.filesPane().frame().size.height, 500);
    grabToArtifact(split, "document-split-view.png");

    // Dragged as far up as it goes, the XML pane still keeps 200.
    split.setPosition(20, 0);
    EXPECT_EQ(shown.xmlPane().frame().size.height, 200);
    split.setPosition(480, 0);
    EXPECT_EQ(shown.filesPane().frame().size.height, 200);
}

TEST_F(DocumentSplitViewControllerTest, TogglingAPaneLetsTheOtherFillAndTogglingAgainRestoresIt)
{
    SplitWindow shown({800, 500});
    shown.load();
    NSSplitView& split = shown.split();
    ASSERT_EQ(shown.divider(), 250);
    split.setPosition(280, 0);

    struct Case {
        DocumentViewID toggled;
        DocumentViewID other;
        NSView& (SplitWindow::*pane)();
        NSView& (SplitWindow::*otherPane)();
    };
    for (const Case& c : {Case{DocumentViewID::xib, DocumentViewID::files, &SplitWindow::xmlPane, &SplitWindow::filesPane},
                          Case{DocumentViewID::files, DocumentViewID::xib, &SplitWindow::filesPane, &SplitWindow::xmlPane}}) {
        SCOPED_TRACE(c.toggled == DocumentViewID::xib ? "xml" : "files");
        NSView& pane = (shown.*c.pane)();
        NSView& other = (shown.*c.otherPane)();
        const CGRect before = pane.frame();

        shown.toggle(c.toggled);
        EXPECT_TRUE(split.isSubviewCollapsed(&pane));
        EXPECT_TRUE(pane.isHidden());
        EXPECT_EQ(other.frame().size, CGSize(800, 499)) << "all but the divider";
        EXPECT_FALSE(shown.controller->equalWidth()->isActive());
        EXPECT_FALSE(shown.controller->equalHeight()->isActive());
        if (c.toggled == DocumentViewID::xib) grabToArtifact(split, "document-split-view-xml-collapsed.png");

        // With one pane collapsed the other never collapses.
        shown.toggle(c.other, false);
        QTest::qWait(250);
        EXPECT_FALSE(split.isSubviewCollapsed(&other));
        EXPECT_EQ(other.frame().size, CGSize(800, 499));

        shown.toggle(c.toggled);
        EXPECT_FALSE(split.isSubviewCollapsed(&pane));
        EXPECT_FALSE(pane.isHidden());
        EXPECT_EQ(pane.frame(), before);
        EXPECT_TRUE(shown.controller->equalWidth()->isActive());
        EXPECT_EQ(shown.divider(), 280);
    }
}

TEST_F(DocumentSplitViewControllerTest, ANewWindowHalvesTheHeightUnlessAPositionWasSavedUnderTheAutosaveName)
{
    {
        SplitWindow first({800, 500});
        EXPECT_EQ(first.divider(), 250) << "nothing saved: the middle";
        first.split().setPosition(220, 0);
    }
    SplitWindow next({800, 500});
    next.load();
    EXPECT_EQ(next.divider(), 220);
    EXPECT_EQ(next.xmlPane().frame().size.height, 220);
    grabToArtifact(next.split(), "document-split-view-restored.png");
}

TEST_F(DocumentSplitViewControllerTest, SideBySideACollapsingPaneKeepsItsTextWidthAndLetsGoOfItsMinimumUntilItIsBack)
{
    SplitWindow shown({900, 500});
    DocumentSplitViewController& controller = *shown.controller;
    controller.applyOrientation(true);
    shown.resize({900, 500});
    ASSERT_TRUE(shown.split().isVertical());
    EXPECT_TRUE(controller.equalHeight()->isActive());
    EXPECT_FALSE(controller.equalWidth()->isActive());
    for (const auto* minimum : {&controller.viewLeftWidth(), &controller.viewRightWidth()}) EXPECT_EQ((*minimum)->constant(), 300);
    for (const auto* minimum : {&controller.viewLeftHeight(), &controller.viewRightHeight()}) EXPECT_EQ((*minimum)->constant(), 400);
    shown.resize({400, 300});
    EXPECT_EQ(shown.split().frame().size, CGSize(601, 400));
    shown.resize({900, 500});

    TextViewController& xml = *controller.xib().viewController();
    const CGFloat width = controller.xib().view().bounds().size.width;
    shown.toggle(DocumentViewID::xib);
    EXPECT_TRUE(shown.split().isSubviewCollapsed(&shown.xmlPane()));
    EXPECT_FALSE(controller.viewLeftWidth()->isActive());
    EXPECT_TRUE(xml.scrollViewWidthConstraint()->isActive());
    EXPECT_EQ(xml.scrollViewWidthConstraint()->constant(), width);
    EXPECT_FALSE(xml.scrollViewTrailingAnchor()->isActive());

    shown.toggle(DocumentViewID::xib);
    EXPECT_FALSE(shown.split().isSubviewCollapsed(&shown.xmlPane()));
    EXPECT_TRUE(controller.viewLeftWidth()->isActive());
    EXPECT_FALSE(xml.scrollViewWidthConstraint()->isActive());
    EXPECT_TRUE(xml.scrollViewTrailingAnchor()->isActive());
    EXPECT_TRUE(controller.equalHeight()->isActive());
}

}  // namespace
}  // namespace ondrix

/*
 * Feeds hand-built nodes through the element factory and checks which class comes back, what the
 * document context then lists and which errors are recorded. Tests go through madeFor, which
 * creates a fresh context for one runtime and returns it beside the element, so both can be
 * inspected. Where an element is expected, a Cleared guard is set up on that context before the
 * first assertion, so the element list is emptied on the way out of the scope even when a fatal
 * assertion leaves early. The last test uses the same path to check how a view controller picks
 * its root view from its children.
 */
#include "Support/DocumentFixtures.h"
#include "Support/ModelTestSupport.h"

#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Elements/Factory/ElementFactory.h"
#include "OndrixKit/Parsing/Elements/View/UKViewElement.h"
#include "OndrixKit/Parsing/Elements/View/ViewElement.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/UKViewControllerElement.h"

#include <gtest/gtest.h>

#include <set>

namespace ondrix {
namespace {

// Result of one factory call. The element is null when the tag is not known to the factory, while
// the context is set in either case, so a test can still look at what was registered.
struct Made {
    std::shared_ptr<Element> element;
    std::shared_ptr<DocumentContext> context;
};

// Builds a node from the arguments and makes an element from it in a context of its own. As the
// context is new on each call, elements registered for one tag or runtime cannot show up in the
// checks for another.
Made madeFor(std::string tag, TargetRuntime runtime, qo::NodeAttributes attributes = {},
             std::vector<std::shared_ptr<qo::Node>> children = {})
{
    auto context = std::make_shared<DocumentContext>(runtime);
    // The context is passed on without a move because the return below still needs it; the other
    // arguments are owned by this call and can be given away.
    auto element = makeElement(test::tag(std::move(tag), std::move(attributes), std::move(children)), context);
    return {element, context};
}

// Scope guard that empties a context's element list. Declare it after the Made it belongs to:
// locals are destroyed in reverse order, so the list is emptied while the Made still holds its
// element. The context must not be null, since the destructor does not check.
struct Cleared {
    std::shared_ptr<DocumentContext> context;
    ~Cleared() { context->removeAllElements(); }
};

// Makes an element for each row under four runtimes, 96 x 4 = 384 in total. macOS is checked
// against the appKit column; iOS, tvOS and wOS share the uiKit column.
TEST(ElementFactory, EveryTagMakesItsClassForEachToolkit)
{
    struct Row {
        // Matched with its exact case: "pagecontroller" is a row here, while "pageController" is
        // expected to make nothing in the next test.
        const char* tag;
        // Class name expected under macOS, without any namespace.
        const char* appKit;
        // Class name expected under iOS, tvOS and wOS. The same name in both columns does not
        // prove that one class serves both, because a simple name leaves out the namespace:
        // AK::ButtonElement would also read "ButtonElement".
        const char* uiKit;
    };
    // A tag of one toolkit still has to make its element under the other. For instance,
    // "openGLView" gives AKGLViewElement under iOS too, and "glkView" gives UKGLViewElement under
    // macOS.
    const std::vector<Row> rows = {
        {"tableView", "AKTableViewElement", "TableViewElement"},
        {"scrollView", "AKScrollViewElement", "UKScrollViewElement"},
        {"splitView", "SplitViewElement", "SplitViewElement"},
        {"gridView", "GridViewElement", "GridViewElement"},
        {"customView", "AKCustomViewElement", "UKCustomViewElement"},
        {"window", "AKWindowElement", "UKWindowElement"},
        {"tabView", "TabViewElement", "TabViewElement"},
        {"segmentedControl", "SegmentedControlElement", "SegmentedControlElement"},
        {"popUpButtonCell", "PopUpButtonCellElement", "PopUpButtonCellElement"},
        {"popUpButton", "PopUpButtonElement", "PopUpButtonElement"},
        {"textFieldCell", "TextFieldCellElement", "TextFieldCellElement"},
        {"secureTextField", "SecureTextFieldElement", "SecureTextFieldElement"},
        {"button", "ButtonElement", "ButtonElement"},
        {"viewController", "AKViewControllerElement", "UKViewControllerElement"},
        {"collectionViewItem", "CollectionViewItemElement", "CollectionViewItemElement"},
        {"ruleEditor", "RuleEditorElement", "RuleEditorElement"},
        {"predicateEditor", "PredicateEditorElement", "PredicateEditorElement"},
        {"tabBarController", "TabBarControllerElement", "TabBarControllerElement"},
        {"navigationController", "NavigationControllerElement", "NavigationControllerElement"},
        {"tableViewController", "TableViewControllerElement", "TableViewControllerElement"},
        {"splitViewController", "SplitViewControllerElement", "UKSplitViewControllerElement"},
        {"pageViewController", "PageViewControllerElement", "PageViewControllerElement"},
        {"pagecontroller", "AKPageControllerElement", "AKPageControllerElement"},
        {"tabViewController", "TabViewControllerElement", "TabViewControllerElement"},
        {"glkViewController", "GLViewControllerElement", "GLViewControllerElement"},
        {"collectionViewController", "CollectionViewControllerElement", "CollectionViewControllerElement"},
        {"avPlayerViewController", "AVPlayerViewControllerElement", "AVPlayerViewControllerElement"},
        {"glkView", "UKGLViewElement", "UKGLViewElement"},
        {"openGLView", "AKGLViewElement", "AKGLViewElement"},
        {"matrix", "MatrixElement", "MatrixElement"},
        {"label", "LabelElement", "LabelElement"},
        {"imageView", "AKImageViewElement", "UKImageViewElement"},
        {"view", "AKViewElement", "UKViewElement"},
        {"box", "BoxViewElement", "BoxViewElement"},
        {"containerView", "AKContainerViewElement", "UKContainerViewElement"},
        {"navigationBar", "NavigationBarElement", "NavigationBarElement"},
        {"stackView", "StackViewElement", "StackViewElement"},
        {"mapView", "AKMapViewElement", "UKMapViewElement"},
        {"textField", "TextFieldElement", "TextFieldElement"},
        {"searchField", "SearchFieldElement", "SearchFieldElement"},
        {"comboBox", "ComboBoxElement", "ComboBoxElement"},
        {"tokenField", "TokenFieldElement", "TokenFieldElement"},
        {"colorWell", "ColorWellElement", "ColorWellElement"},
        {"levelIndicator", "LevelIndicatorElement", "LevelIndicatorElement"},
        {"pathControl", "PathControlElement", "PathControlElement"},
        {"progressIndicator", "ProgressIndicatorElement", "ProgressIndicatorElement"},
        {"browser", "BrowserElement", "BrowserElement"},
        {"outlineView", "OutlineViewElement", "OutlineViewElement"},
        {"textView", "TextViewElement", "TextViewElement"},
        {"switch", "SwitchElement", "SwitchElement"},
        {"collectionView", "AKCollectionViewElement", "UKCollectionViewElement"},
        {"activityIndicatorView", "ActivityIndicatorViewElement", "ActivityIndicatorViewElement"},
        {"webView", "WebViewElement", "WebViewElement"},
        {"pickerView", "PickerViewElement", "PickerViewElement"},
        {"searchBar", "SearchBarElement", "SearchBarElement"},
        {"arscnView", "ARSceneViewElement", "ARSceneViewElement"},
        {"arskView", "ARSpriteViewElement", "ARSpriteViewElement"},
        {"stepper", "AppKitStepperElement", "UIKitStepperElement"},
        {"datePicker", "DatePickerElement", "DatePickerElement"},
        {"mtkView", "AKMetalViewElement", "UKMetalViewElement"},
        {"pageControl", "PageControlElement", "PageControlElement"},
        {"progressView", "ProcessViewElement", "ProcessViewElement"},
        {"tabBar", "TabBarElement", "TabBarElement"},
        {"toolbar", "NSToolbarElement", "ToolBarElement"},
        {"slider", "SliderElement", "SliderElement"},
        {"visualEffectView", "VisualEffectViewElement", "VisualEffectViewElement"},
        {"wkWebView", "AKWebKitViewElement", "UKWebKitViewElement"},
        {"skView", "SpriteViewElement", "SpriteViewElement"},
        {"sceneKitView", "UKSceneViewElement", "UKSceneViewElement"},
        {"sceneView", "AKSceneViewElement", "AKSceneViewElement"},
        {"tableViewCell", "TableViewCellElement", "TableViewCellElement"},
        {"collectionViewCell", "CollectionViewCellElement", "CollectionViewCellElement"},
        {"windowController", "WindowControllerElement", "WindowControllerElement"},
        {"tvCaptionButtonView", "CaptionButtonViewElement", "CaptionButtonViewElement"},
        {"tvCardView", "CardViewElement", "CardViewElement"},
        {"tvMonogramView", "MonogramViewElement", "MonogramViewElement"},
        {"tvPosterView", "PosterViewElement", "PosterViewElement"},
        {"clickGestureRecognizer", "ClickGestureRecognizerElement", "ClickGestureRecognizerElement"},
        {"magnificationGestureRecognizer", "MagnificationGestureRecognizerElement", "MagnificationGestureRecognizerElement"},
        {"pressGestureRecognizer", "PressGestureRecognizerElement", "PressGestureRecognizerElement"},
        {"abPeoplePickerView", "PeoplePickerViewElement", "PeoplePickerViewElement"},
        {"abPersonView", "PersonViewElement", "PersonViewElement"},
        {"avPlayerView", "PlayerViewElement", "PlayerViewElement"},
        {"ikCameraDeviceView", "CameraDeviceViewElement", "CameraDeviceViewElement"},
        {"ikDeviceBrowserView", "DeviceBrowserViewElement", "DeviceBrowserViewElement"},
        {"ikImageView", "IKImageViewElement", "IKImageViewElement"},
        {"ikScannerDeviceView", "IKScannerDeviceViewElement", "IKScannerDeviceViewElement"},
        {"osaDictionaryView", "OSADictionaryViewElement", "OSADictionaryViewElement"},
        {"osaDictionaryScriptView", "OSAScriptViewElement", "OSAScriptViewElement"},
        {"pdfView", "PDFViewElement", "PDFViewElement"},
        {"pdfThumbnailView", "PDFThumbnailViewElement", "PDFThumbnailViewElement"},
        {"qcView", "QCViewElement", "QCViewElement"},
        {"qcCompositionParameterView", "QCCompositionParameterViewElement", "QCCompositionParameterViewElement"},
        {"qcCompositionPickerView", "QCCompositionPickerViewElement", "QCCompositionPickerViewElement"},
        {"toolbarItem", "NSToolbarItemElement", "NSToolbarItemElement"},
        {"touchBar", "NSTouchBarElement", "NSTouchBarElement"},
    };
    // Catches a row that was dropped or added by accident. Whoever extends the table has to raise
    // this number as well.
    ASSERT_EQ(rows.size(), 96u);
    // Tags seen so far. The count above cannot tell a new tag from a repeated one, so this set
    // covers duplicates.
    std::set<std::string> tags;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tag);
        // insert returns false in second when the tag is already present. The check is non-fatal,
        // so the remaining rows still run.
        EXPECT_TRUE(tags.insert(row.tag).second) << "tag listed twice";
        // Naming std::pair in the first entry fixes the element type of the list, which lets the
        // other entries be plain braces.
        for (const auto& [runtime, expected] : {std::pair{TargetRuntime::macOS, row.appKit},
                                                {TargetRuntime::iOS, row.uiKit}, {TargetRuntime::tvOS, row.uiKit},
                                                {TargetRuntime::wOS, row.uiKit}}) {
            auto made = madeFor(row.tag, runtime);
            Cleared cleared{made.context};
            // Fatal because the next lines dereference the element. It ends the whole test, not
            // just this row, and the guard above still empties the context.
            ASSERT_NE(made.element, nullptr);
            // The trace names the tag but not the runtime, so the runtime is added to the message
            // here.
            EXPECT_EQ(simpleTypeNameOf(*made.element), expected) << rawValue(runtime);
            EXPECT_EQ(made.element->node()->tag().name(), row.tag);
        }
    }
}

// Near misses must give a null element instead of a fallback class. The list has wrong case
// ("Button" for "button"), a longer form of a known tag ("longPressGestureRecognizer" for
// "pressGestureRecognizer") and an empty tag.
TEST(ElementFactory, TagsOutsideTheTableMakeNothing)
{
    for (const char* tag : {"Button", "pageController", "longPressGestureRecognizer", "menu", "placeholder",
                            "customObject", "customCell", ""}) {
        SCOPED_TRACE(tag);
        // No Cleared guard is set up here, as the context is expected to have no elements at the
        // end.
        auto made = madeFor(tag, TargetRuntime::iOS);
        // Non-fatal, since the element is not dereferenced afterwards and the other tags should
        // still be tried.
        EXPECT_EQ(made.element, nullptr);
        // A refused tag must not leave a half-made entry behind in the context.
        EXPECT_TRUE(made.context->elements().empty());
    }
}

// Covers a tag that has a class but whose content is not read. "touchBar" makes an element, yet
// its attributes and its child lead to no properties, no errors and no registration.
TEST(ElementFactory, UnreadTagsAreNeitherRegisteredNorReported)
{
    // The node offers an id, an attribute named "odd" and a child with an attribute of its own, so
    // a silent result shows that none of them was looked at.
    auto made = madeFor("touchBar", TargetRuntime::macOS, {{"id", "t"}, {"odd", "1"}},
                        {test::tag("touchBarItem", {{"x", "1"}})});
    Cleared cleared{made.context};
    ASSERT_NE(made.element, nullptr);
    EXPECT_TRUE(made.element->isNotProcessible());
    EXPECT_TRUE(made.element->processingErrors().empty());
    EXPECT_TRUE(made.element->properties().empty());
    // Even with an id, the element is missing from the context's list, so a search through that
    // list will not find it.
    EXPECT_TRUE(made.context->elements().empty());
}

// Counterpart of the test above: a tag that is read puts itself and its descendants into the
// context's list.
TEST(ElementFactory, ReadTagsAreRegisteredWithTheirSubtree)
{
    auto made = madeFor("view", TargetRuntime::iOS, {{"id", "root"}},
                        {test::tag("subviews", {}, {test::tag("button", {{"id", "b"}})})});
    Cleared cleared{made.context};
    // The cast gives null if the class made for "view" does not derive from ViewElement, which is
    // why the next check is fatal.
    const auto view = std::dynamic_pointer_cast<ViewElement>(made.element);
    ASSERT_NE(view, nullptr);
    // Guards the front() call below, which is undefined on an empty list.
    ASSERT_EQ(view->subviews().size(), 1u);
    EXPECT_EQ(view->subviews().front()->objectID(), "b");
    // The "subviews" wrapper is an element of its own, so one button inside one view makes three
    // entries, although subviews() returns just the button.
    ASSERT_EQ(made.context->elements().size(), 3u) << "view, subviews, button";
    // The outer element comes first in the list, ahead of its descendants.
    EXPECT_EQ(made.context->elements().front(), made.element);
}

// The root view is taken from the controller's direct children and may be a table as well as a
// plain view; having none is accepted.
TEST(UKViewController, TakesTheFirstViewChildAsItsRootView)
{
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<qo::Node>> children;
        // Id of the child expected as root view; nullopt means the controller should have no view.
        std::optional<std::string> rootID;
    };
    // With children "v" and "t" the root is "v". With the table alone it is "t", so a tableView
    // counts as a view. A "connections" child is not a view and leaves the root null.
    const std::vector<Case> cases = {
        {"view, then table", {test::tag("view", {{"id", "v"}}), test::tag("tableView", {{"id", "t"}})}, "v"},
        {"only a table", {test::tag("tableView", {{"id", "t"}})}, "t"},
        {"no view", {test::tag("connections")}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto made = madeFor("viewController", TargetRuntime::iOS, {{"id", "vc"}}, c.children);
        Cleared cleared{made.context};
        const auto controller = std::dynamic_pointer_cast<UKViewControllerElement>(made.element);
        ASSERT_NE(controller, nullptr);
        EXPECT_TRUE(controller->traits().contains(ElementTraits::definesFileUnit));
        // The id is compared only after the view is known to exist, because objectID() is called
        // through the pointer.
        if (c.rootID) {
            ASSERT_NE(controller->view(), nullptr);
            EXPECT_EQ(controller->view()->objectID(), *c.rootID);
        } else {
            EXPECT_EQ(controller->view(), nullptr);
        }
        // Holds in the "no view" case too: a controller without a root view is not reported as an
        // error.
        EXPECT_TRUE(controller->processingErrors().empty());
    }
}

}  // namespace
}  // namespace ondrix

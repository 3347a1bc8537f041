/*
 * Turns a tag of an interface document into the element object that reads it. General tags are
 * looked up in a hashed index of rows that pair an AppKit maker with a UIKit one, and the runtime
 * held by the context picks between them. Top-level objects go through a second, smaller table
 * first and fall back to the general one. Connections and view parts use neither table: their
 * functions build the child in the owner's context and, variations apart, then link it to the
 * owner or file it there. A tag found in neither table gives null.
 */
#include "OndrixKit/Parsing/Elements/Factory/ElementFactory.h"

#include "OndrixKit/Parsing/Elements/Accessibility/AccessibilityElement.h"
#include "OndrixKit/Parsing/Elements/Base/NonEncodableElement.h"
#include "OndrixKit/Parsing/Elements/Base/NonProcessibleElement.h"
#include "OndrixKit/Parsing/Elements/Connections/BindingElement.h"
#include "OndrixKit/Parsing/Elements/Connections/ConnectionsElement.h"
#include "OndrixKit/Parsing/Elements/Constraints/ConstraintsElement.h"
#include "OndrixKit/Parsing/Elements/Controls/AKDatePickerElement.h"
#include "OndrixKit/Parsing/Elements/Controls/AKSegmentedControlElement.h"
#include "OndrixKit/Parsing/Elements/Controls/AKSliderElement.h"
#include "OndrixKit/Parsing/Elements/Controls/AKSwitchElement.h"
#include "OndrixKit/Parsing/Elements/Controls/AKTextFieldElement.h"
#include "OndrixKit/Parsing/Elements/Controls/AppKitStepperElement.h"
#include "OndrixKit/Parsing/Elements/Controls/BrowserElement.h"
#include "OndrixKit/Parsing/Elements/Controls/Button/AKButtonElement.h"
#include "OndrixKit/Parsing/Elements/Controls/Button/UKButtonElement.h"
#include "OndrixKit/Parsing/Elements/Controls/Cells/CellElement.h"
#include "OndrixKit/Parsing/Elements/Controls/Cells/TextFieldCellElement.h"
#include "OndrixKit/Parsing/Elements/Controls/ColorWellElement.h"
#include "OndrixKit/Parsing/Elements/Controls/ComboBoxElement.h"
#include "OndrixKit/Parsing/Elements/Controls/LevelIndicatorElement.h"
#include "OndrixKit/Parsing/Elements/Controls/MatrixElement.h"
#include "OndrixKit/Parsing/Elements/Controls/PageControlElement.h"
#include "OndrixKit/Parsing/Elements/Controls/PathControlElement.h"
#include "OndrixKit/Parsing/Elements/Controls/PopUpButtonElement.h"
#include "OndrixKit/Parsing/Elements/Controls/ProgressIndicatorElement.h"
#include "OndrixKit/Parsing/Elements/Controls/RuleEditorElement.h"
#include "OndrixKit/Parsing/Elements/Controls/SearchFieldElement.h"
#include "OndrixKit/Parsing/Elements/Controls/SecureTextFieldElement.h"
#include "OndrixKit/Parsing/Elements/Controls/TokenFieldElement.h"
#include "OndrixKit/Parsing/Elements/Controls/UIKitStepperElement.h"
#include "OndrixKit/Parsing/Elements/Controls/UKControlElement.h"
#include "OndrixKit/Parsing/Elements/Controls/UKDatePickerElement.h"
#include "OndrixKit/Parsing/Elements/Controls/UKSegmentedControlElement.h"
#include "OndrixKit/Parsing/Elements/Controls/UKSliderElement.h"
#include "OndrixKit/Parsing/Elements/Controls/UKSwitchElement.h"
#include "OndrixKit/Parsing/Elements/Controls/UKTextFieldElement.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Elements/Document/ExitElement.h"
#include "OndrixKit/Parsing/Elements/Document/PlaceholderElement.h"
#include "OndrixKit/Parsing/Elements/Factory/NotReadElements.h"
#include "OndrixKit/Parsing/Elements/GestureRecognizers/ConcreteGestureRecognizers.h"
#include "OndrixKit/Parsing/Elements/GestureRecognizers/GestureRecognizersElement.h"
#include "OndrixKit/Parsing/Elements/Menu/AppKit/AppKitMenuElement.h"
#include "OndrixKit/Parsing/Elements/Menu/AppKit/ApplicationElement.h"
#include "OndrixKit/Parsing/Elements/Menu/UIKit/UIKitMenuElement.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"
#include "OndrixKit/Parsing/Elements/Variations/ViewVariationElement.h"
#include "OndrixKit/Parsing/Elements/View/AKViewElement.h"
#include "OndrixKit/Parsing/Elements/View/UKViewElement.h"
#include "OndrixKit/Parsing/Elements/View/ViewElement.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/AKPageControllerElement.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/AVPlayerViewControllerElement.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/NavigationControllerElement.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/PageViewControllerElement.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/Split View/AKSplitViewControllerElement.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/Split View/UKSplitViewControllerElement.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/TabBarControllerElement.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/TabViewControllerElement.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/UKViewControllerElement.h"
#include "OndrixKit/Parsing/Elements/Views/AKImageViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/AKTextViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/ActivityIndicatorViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/BarItems/BarButtonItemElement.h"
#include "OndrixKit/Parsing/Elements/Views/BarItems/NSToolbarElement.h"
#include "OndrixKit/Parsing/Elements/Views/BarItems/NSToolbarItemElement.h"
#include "OndrixKit/Parsing/Elements/Views/BarItems/NSTouchBarElement.h"
#include "OndrixKit/Parsing/Elements/Views/BarItems/NavigationBarElement.h"
#include "OndrixKit/Parsing/Elements/Views/BarItems/TabBarElement.h"
#include "OndrixKit/Parsing/Elements/Views/BarItems/TabBarItemElement.h"
#include "OndrixKit/Parsing/Elements/Views/BarItems/ToolBarElement.h"
#include "OndrixKit/Parsing/Elements/Views/BoxViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/ContainerViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/CustomViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/FrameworkViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/GLViewControllerElement.h"
#include "OndrixKit/Parsing/Elements/Views/GLViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/GridViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/LabelElement.h"
#include "OndrixKit/Parsing/Elements/Views/MapViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/MetalViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/ProcessViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/SceneViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/AK/AKScrollViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/AK/OutlineViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/CollectionView/AKCollectionViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/CollectionView/CollectionReusableViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/CollectionView/CollectionViewCellElement.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/CollectionView/CollectionViewControllerElement.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/CollectionView/CollectionViewItemElement.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/CollectionView/UKCollectionViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/UK/TableViewCellElement.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/UK/TableViewControllerElement.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/UK/TableViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/UK/UKScrollViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/SearchBarElement.h"
#include "OndrixKit/Parsing/Elements/Views/SplitViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/SpriteViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/Stack View/AKStackViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/Stack View/UKStackViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/TV/CardViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/TV/LockupViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/TabView/TabViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/TextViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/UKImageViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/Visual Effects/AKVisualEffectViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/Visual Effects/UKVisualEffectViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/WebView/WebKitViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/WebView/WebViewElement.h"
#include "OndrixKit/Parsing/Elements/Windows/AKWindowElement.h"
#include "OndrixKit/Parsing/Elements/Windows/UKWindowElement.h"
#include "OndrixKit/Parsing/Elements/Windows/WindowControllerElement.h"

#include <iterator>
#include <string_view>
#include <unordered_map>

namespace ondrix {

namespace {

using Maker = ElementMaker;

// Names the maker of a class as a constant, which lets the tables below be constexpr and keeps
// their rows short.
template <class T>
constexpr Maker make = makeElementOf<T>;

// A tag with one maker for each toolkit. Both columns are filled in every row, so a lookup that
// finds a row can call either maker without a null check.
struct FactoryRow {
    std::string_view tag;
    Maker appKit;
    Maker uiKit;
};

// A row whose class does not depend on the runtime.
constexpr FactoryRow same(std::string_view tag, Maker maker)
{
    // The same maker goes into both columns, so the lookup needs no special case for classes
    // shared by the two runtimes.
    return {tag, maker, maker};
}

// One row per tag: the AppKit class, then the UIKit class.
constexpr FactoryRow factoryRows[] = {
    {"tableView", make<AKTableViewElement>, make<TableViewElement>},
    {"scrollView", make<AKScrollViewElement>, make<UKScrollViewElement>},
    same("splitView", make<SplitViewElement>),
    same("gridView", make<GridViewElement>),
    {"customView", make<AKCustomViewElement>, make<UKCustomViewElement>},
    {"window", make<AKWindowElement>, make<UKWindowElement>},
    same("tabView", make<TabViewElement>),
    {"segmentedControl", make<AK::SegmentedControlElement>, make<UK::SegmentedControlElement>},
    same("popUpButtonCell", make<PopUpButtonCellElement>),
    same("popUpButton", make<PopUpButtonElement>),
    same("textFieldCell", make<TextFieldCellElement>),
    same("secureTextField", make<SecureTextFieldElement>),
    {"button", make<AK::ButtonElement>, make<UK::ButtonElement>},
    {"viewController", make<AKViewControllerElement>, make<UKViewControllerElement>},
    same("collectionViewItem", make<CollectionViewItemElement>),
    same("ruleEditor", make<RuleEditorElement>),
    same("predicateEditor", make<PredicateEditorElement>),
    same("tabBarController", make<TabBarControllerElement>),
    same("navigationController", make<NavigationControllerElement>),
    same("tableViewController", make<TableViewControllerElement>),
    {"splitViewController", make<AK::SplitViewControllerElement>, make<UKSplitViewControllerElement>},
    same("pageViewController", make<PageViewControllerElement>),
    same("pagecontroller", make<AKPageControllerElement>),
    same("tabViewController", make<TabViewControllerElement>),
    same("glkViewController", make<GLViewControllerElement>),
    same("collectionViewController", make<CollectionViewControllerElement>),
    same("avPlayerViewController", make<AVPlayerViewControllerElement>),
    same("glkView", make<UKGLViewElement>),
    same("openGLView", make<AKGLViewElement>),
    same("matrix", make<MatrixElement>),
    same("label", make<LabelElement>),
    {"imageView", make<AKImageViewElement>, make<UKImageViewElement>},
    {"view", make<AKViewElement>, make<UKViewElement>},
    same("box", make<BoxViewElement>),
    {"containerView", make<AKContainerViewElement>, make<UKContainerViewElement>},
    same("navigationBar", make<NavigationBarElement>),
    {"stackView", make<AK::StackViewElement>, make<UK::StackViewElement>},
    {"mapView", make<AKMapViewElement>, make<UKMapViewElement>},
    {"textField", make<AK::TextFieldElement>, make<UK::TextFieldElement>},
    same("searchField", make<SearchFieldElement>),
    same("comboBox", make<ComboBoxElement>),
    same("tokenField", make<TokenFieldElement>),
    same("colorWell", make<ColorWellElement>),
    same("levelIndicator", make<LevelIndicatorElement>),
    same("pathControl", make<PathControlElement>),
    same("progressIndicator", make<ProgressIndicatorElement>),
    same("browser", make<BrowserElement>),
    same("outlineView", make<OutlineViewElement>),
    {"textView", make<AK::TextViewElement>, make<TextViewElement>},
    {"switch", make<AK::SwitchElement>, make<UK::SwitchElement>},
    {"collectionView", make<AKCollectionViewElement>, make<UKCollectionViewElement>},
    same("activityIndicatorView", make<ActivityIndicatorViewElement>),
    same("webView", make<WebViewElement>),
    same("pickerView", make<PickerViewElement>),
    same("searchBar", make<SearchBarElement>),
    same("arscnView", make<ARSceneViewElement>),
    same("arskView", make<ARSpriteViewElement>),
    {"stepper", make<AppKitStepperElement>, make<UIKitStepperElement>},
    {"datePicker", make<AK::DatePickerElement>, make<UK::DatePickerElement>},
    {"mtkView", make<AKMetalViewElement>, make<UKMetalViewElement>},
    same("pageControl", make<PageControlElement>),
    same("progressView", make<ProcessViewElement>),
    same("tabBar", make<TabBarElement>),
    {"toolbar", make<NSToolbarElement>, make<ToolBarElement>},
    {"slider", make<AK::SliderElement>, make<UK::SliderElement>},
    {"visualEffectView", make<AK::VisualEffectViewElement>, make<UK::VisualEffectViewElement>},
    {"wkWebView", make<AKWebKitViewElement>, make<UKWebKitViewElement>},
    same("skView", make<SpriteViewElement>),
    same("sceneKitView", make<UKSceneViewElement>),
    same("sceneView", make<AKSceneViewElement>),
    same("tableViewCell", make<TableViewCellElement>),
    same("collectionViewCell", make<CollectionViewCellElement>),
    same("windowController", make<WindowControllerElement>),
    same("tvCaptionButtonView", make<CaptionButtonViewElement>),
    same("tvCardView", make<CardViewElement>),
    same("tvMonogramView", make<MonogramViewElement>),
    same("tvPosterView", make<PosterViewElement>),
    same("clickGestureRecognizer", make<ClickGestureRecognizerElement>),
    same("magnificationGestureRecognizer", make<MagnificationGestureRecognizerElement>),
    same("pressGestureRecognizer", make<PressGestureRecognizerElement>),
    same("abPeoplePickerView", make<PeoplePickerViewElement>),
    same("abPersonView", make<PersonViewElement>),
    same("avPlayerView", make<PlayerViewElement>),
    same("ikCameraDeviceView", make<CameraDeviceViewElement>),
    same("ikDeviceBrowserView", make<DeviceBrowserViewElement>),
    same("ikImageView", make<IKImageViewElement>),
    same("ikScannerDeviceView", make<IKScannerDeviceViewElement>),
    same("osaDictionaryView", make<OSADictionaryViewElement>),
    same("osaDictionaryScriptView", make<OSAScriptViewElement>),
    same("pdfView", make<PDFViewElement>),
    same("pdfThumbnailView", make<PDFThumbnailViewElement>),
    same("qcView", make<QCViewElement>),
    same("qcCompositionParameterView", make<QCCompositionParameterViewElement>),
    same("qcCompositionPickerView", make<QCCompositionPickerViewElement>),
    same("toolbarItem", make<NSToolbarItemElement>),
    same("touchBar", make<NSTouchBarElement>),
};

// Guards the size of the table: adding or removing a row stops the build until this number is
// changed too. It counts rows and not distinct tags, so a tag entered twice would pass here as
// long as the number matched.
static_assert(std::size(factoryRows) == 96);

// The index over factoryRows, built on the first call and shared by later ones. It copies no rows:
// the keys view the string literals in the table and the values point into the array, and both
// live as long as the program. Keeping it inside the function also means that it is ready whenever
// it is first asked for, whatever the order in which other static objects are initialised.
const std::unordered_map<std::string_view, const FactoryRow*>& rowsByTag()
{
    static const auto rows = [] {
        std::unordered_map<std::string_view, const FactoryRow*> byTag;
        // emplace leaves an existing key alone, so of two rows with the same tag the first would
        // win and the second would never be reached. Row order has no other effect on a lookup.
        for (const FactoryRow& row : factoryRows)
            byTag.emplace(row.tag, &row);
        return byTag;
    }();
    return rows;
}

}  // namespace

// Makes the element for a general object tag. This is the overload that finds the class from the
// tag; makeElement<T> is the one to use where the class is already known. Tags must match exactly,
// case included: "pagecontroller" finds its row, "pageController" would not.
std::shared_ptr<Element> makeElement(const Element::NodeRef& node, const Element::ContextRef& context)
{
    const auto found = rowsByTag().find(node->tag().name());
    // An unlisted tag is answered with null and not with an error. "menu" is such a tag here,
    // because only the table of top-level objects has a row for it.
    if (found == rowsByTag().end())
        return nullptr;
    const FactoryRow& row = *found->second;
    // Only macOS selects the AppKit column; any other runtime gets the UIKit one. A "slider"
    // becomes AK::SliderElement for macOS and UK::SliderElement otherwise, while a "searchField"
    // becomes SearchFieldElement either way, since its row holds the same maker twice.
    return (context->runtime() == TargetRuntime::macOS ? row.appKit : row.uiKit)(node, context);
}

namespace {

// A top-level AppKit menu is a file of its own.
std::shared_ptr<Element> makeMenu(const Element::NodeRef& node, const Element::ContextRef& context)
{
    // The choice by runtime is made in this function because an ObjectsRow has room for one maker
    // only. The row for "menu" therefore names the function and not a class.
    if (context->runtime() == TargetRuntime::macOS)
        return makeFileMenu(node, context);
    return makeElement<UIKitMenuElement>(node, context);
}

// A tag with a single maker, used whatever the runtime is. A tag that needs different classes for
// the two toolkits must either sit in factoryRows or name a function that chooses for itself.
struct ObjectsRow {
    std::string_view tag;
    Maker make;
};

using Kept = NonEncodableElement;
using Unread = NonProcessibleElement;

// Tags of top-level objects ("objects") that factoryRows does not know. Where a tag's own class is still
// to come, the row holds the nearest base that exists; the comment names the class the row stands for.
constexpr ObjectsRow objectsRows[] = {
    {"menu", makeMenu},
    {"longPressGestureRecognizer", make<LongPressGestureRecognizerElement>},
    {"pongPressGestureRecognizer", make<LongPressGestureRecognizerElement>},  // the same, as documents spell it
    {"panGestureRecognizer", make<PanGestureRecognizerElement>},
    {"pinchGestureRecognizer", make<PinchGestureRecognizerElement>},
    {"rotationGestureRecognizer", make<RotationGestureRecognizerElement>},
    {"screenEdgePanGestureRecognizer", make<ScreenEdgePanGestureRecognizerElement>},
    {"swipeGestureRecognizer", make<SwipeGestureRecognizerElement>},
    {"tapGestureRecognizer", make<TapGestureRecognizerElement>},
    {"gestureRecognizer", make<GestureRecognizerElement>},
    {"placeholder", make<PlaceholderElement>},
    {"collectionReusableView", make<CollectionReusableViewElement>},
    {"application", make<ApplicationElement>},
    {"viewControllerPlaceholder", make<Unread>},
    {"tabBarItem", make<TabBarItemElement>},
    {"barButtonItem", make<BarButtonItemElement>},
    {"searchDisplayController", make<Unread>},
    {"customObject", make<Unread>},
    {"customCell", make<CellElement>},
    {"arrayController", make<ArrayControllerElement>},
    {"userDefaultsController", make<UserDefaultsControllerElement>},
    {"exit", make<ExitElement>},
};

}  // namespace

// Makes the element for a child of an "objects" container. The small table is asked first, so a
// tag present in both tables would be taken from that one. For example, "tapGestureRecognizer" is
// found in objectsRows and gives TapGestureRecognizerElement; "clickGestureRecognizer" has no row
// there, but makeElement finds it in factoryRows; a tag in neither table yields null.
std::shared_ptr<Element> makeTopLevelObject(const Element::NodeRef& node, const Element::ContextRef& context)
{
    const std::string& tag = node->tag().name();
    // The table is scanned in order and the first equal tag ends the search. The comparison is
    // exact, which is why the two spellings of the long-press tag need a row each, although both
    // lead to the same class.
    for (const ObjectsRow& row : objectsRows) {
        if (row.tag == tag)
            return row.make(node, context);
    }
    // Most views and controllers arrive here, having no row above. The null of an unknown tag is
    // passed on unchanged, so callers have to be ready for it.
    return makeElement(node, context);
}

// Builds the connections child of a module element, sets the owner as its parent and, where the
// owner is an ObjectElement, stores it there. PlaceholderElement gets its outlets this way. The
// tag is not looked at here, so the caller has to test for "connections" first, as
// PlaceholderElement does.
std::shared_ptr<Element> makeConnections(const Element::NodeRef& node, Element& owner)
{
    // The children of the connections are read within this call, before the parent is set below.
    // Code that runs during that reading must not count on the parent.
    auto connections = makeElement<ConnectionsElement>(node, owner.context());
    // The owner has to meet two conditions here. It must already be held by a shared_ptr, as
    // shared_from_this cannot hand out a pointer otherwise; that rules out a call from the owner's
    // constructor. It must also be a ModuleElement, because a static cast does not check: with
    // another kind of element the pointer would have the wrong type and using it would be
    // undefined behaviour.
    const auto module = std::static_pointer_cast<ModuleElement>(owner.shared_from_this());
    connections->setParent(module);
    // When the cast gives nothing, the connections are still returned with their parent set, but
    // this function stores them nowhere. The caller then has the only pointer that is handed out
    // here.
    if (const auto object = modelCast<ObjectElement>(module))
        object->setConnections(connections);
    return connections;
}

// Makes the child elements that views have in common. Recognizers, accessibility and constraints
// are filed with the view as well as returned, so the view is told of the same object that the
// caller receives. Filing comes after makeElement, which means that the view is given an element
// whose own children have already been read.
std::shared_ptr<Element> makeViewPart(const Element::NodeRef& node, Element& view)
{
    // The reference form of dynamic_cast throws std::bad_cast when the element is not a view, so a
    // wrong caller stops here and not at one of the filing calls below.
    auto& owner = dynamic_cast<ViewElement&>(view);
    const std::string& tag = node->tag().name();
    // A variation is only returned. Unlike the other three parts, it is not filed with the owner
    // here.
    if (tag == "variation")
        return makeElement<ViewVariationElement>(node, owner.context());
    if (tag == "gestureRecognizers") {
        auto recognizers = makeElement<GestureRecognizersElement>(node, owner.context());
        owner.fileGestureRecognizersElement(recognizers);
        return recognizers;
    }
    if (tag == "accessibility") {
        auto accessibility = makeElement<AccessibilityElement>(node, owner.context());
        owner.fileAccessibility(accessibility);
        return accessibility;
    }
    if (tag == "constraints") {
        auto constraints = makeElement<ConstraintsElement>(node, owner.context());
        // Both arguments are the same element, once as a shared pointer and once as a plain
        // reference, and they have to stay a matching pair.
        owner.fileConstraintsElement(constraints, *constraints);
        return constraints;
    }
    // Null says that the tag is none of the four parts, which leaves the caller free to try the
    // tags of its own class.
    return nullptr;
}

}  // namespace ondrix

#include "OndrixKit/Parsing/Elements/Factory/ElementFactory.h"

#include "OndrixKit/Parsing/Elements/Base/NonProcessibleElement.h"
#include "OndrixKit/Parsing/Elements/Controls/Button/AKButtonElement.h"
#include "OndrixKit/Parsing/Elements/Controls/Cells/CellElement.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Elements/Factory/NotReadElements.h"
#include "OndrixKit/Parsing/Elements/GestureRecognizers/GestureRecognizerElement.h"
#include "OndrixKit/Parsing/Elements/View/AKViewElement.h"
#include "OndrixKit/Parsing/Elements/View/UKViewElement.h"
#include "OndrixKit/Parsing/Elements/View/ViewElement.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/UKViewControllerElement.h"
#include "OndrixKit/Parsing/Elements/Views/StackView/AKStackViewElement.h"
#include "OndrixKit/Parsing/Elements/Windows/AKWindowElement.h"

#include <iterator>
#include <string_view>
#include <unordered_map>

namespace ondrix {

namespace {

using Maker = ElementMaker;

template <class T>
constexpr Maker make = makeElementOf<T>;

struct FactoryRow {
    std::string_view tag;
    Maker appKit;
    Maker uiKit;
};

// A row whose class does not depend on the runtime.
constexpr FactoryRow same(std::string_view tag, Maker maker)
{
    return {tag, maker, maker};
}

using Cell = CellElement;
using Controller = GenericControllerElement;
using Gesture = GestureRecognizerElement;
using Object = ObjectElement;
using Unread = NonProcessibleElement;
using View = ViewElement;

// One row per tag: the AppKit class, then the UIKit class. Where a tag's own class is still to come, the
// row holds the nearest base that exists; the comment names the classes the row stands for.
constexpr FactoryRow factoryRows[] = {
    {"tableView", make<View>, make<View>},                              // AKTableViewElement, TableViewElement
    {"scrollView", make<View>, make<View>},                             // AKScrollViewElement, UKScrollViewElement
    same("splitView", make<View>),                                      // SplitViewElement
    same("gridView", make<View>),                                       // GridViewElement
    {"customView", make<View>, make<View>},                             // AKCustomViewElement, UKCustomViewElement
    {"window", make<AKWindowElement>, make<View>},                      // AKWindowElement, UKWindowElement
    same("tabView", make<View>),                                        // TabViewElement
    {"segmentedControl", make<View>, make<View>},                       // AK/UK.SegmentedControlElement
    same("popUpButtonCell", make<Cell>),                                // PopUpButtonCellElement
    same("popUpButton", make<View>),                                    // PopUpButtonElement
    same("textFieldCell", make<Cell>),                                  // TextFieldCellElement
    same("secureTextField", make<View>),                                // SecureTextFieldElement
    {"button", make<AK::ButtonElement>, make<View>},                    // UK.ButtonElement
    {"viewController", make<Controller>, make<UKViewControllerElement>}, // AKViewControllerElement
    same("collectionViewItem", make<Controller>),                       // CollectionViewItemElement
    same("ruleEditor", make<View>),                                     // RuleEditorElement
    same("predicateEditor", make<View>),                                // PredicateEditorElement
    same("tabBarController", make<Controller>),                         // TabBarControllerElement
    same("navigationController", make<Controller>),                     // NavigationControllerElement
    same("tableViewController", make<Controller>),                      // TableViewControllerElement
    {"splitViewController", make<Controller>, make<Controller>},        // AK.SplitViewControllerElement, UKSplitViewControllerElement
    same("pageViewController", make<Controller>),                       // PageViewControllerElement
    same("pagecontroller", make<Controller>),                           // AKPageControllerElement
    same("tabViewController", make<Controller>),                        // TabViewControllerElement
    same("glkViewController", make<Controller>),                        // GLViewControllerElement
    same("collectionViewController", make<Controller>),                 // CollectionViewControllerElement
    same("avPlayerViewController", make<Controller>),                   // AVPlayerViewControllerElement
    same("glkView", make<View>),                                        // UKGLViewElement
    same("openGLView", make<View>),                                     // AKGLViewElement
    same("matrix", make<View>),                                         // MatrixElement
    same("label", make<View>),                                          // LabelElement
    {"imageView", make<View>, make<View>},                              // AKImageViewElement, UKImageViewElement
    {"view", make<AKViewElement>, make<UKViewElement>},                 // AKViewElement, UKViewElement
    same("box", make<View>),                                            // BoxViewElement
    {"containerView", make<View>, make<View>},                          // AKContainerViewElement, UKContainerViewElement
    same("navigationBar", make<View>),                                  // NavigationBarElement
    {"stackView", make<AK::StackViewElement>, make<View>},              // UK.StackViewElement
    {"mapView", make<View>, make<View>},                                // AKMapViewElement, UKMapViewElement
    {"textField", make<View>, make<View>},                              // AK/UK.TextFieldElement
    same("searchField", make<View>),                                    // SearchFieldElement
    same("comboBox", make<View>),                                       // ComboBoxElement
    same("tokenField", make<View>),                                     // TokenFieldElement
    same("colorWell", make<View>),                                      // ColorWellElement
    same("levelIndicator", make<View>),                                 // LevelIndicatorElement
    same("pathControl", make<View>),                                    // PathControlElement
    same("progressIndicator", make<View>),                              // ProgressIndicatorElement
    same("browser", make<View>),                                        // BrowserElement
    same("outlineView", make<View>),                                    // OutlineViewElement
    {"textView", make<View>, make<View>},                               // AK.TextViewElement, TextViewElement
    {"switch", make<View>, make<View>},                                 // AK/UK.SwitchElement
    {"collectionView", make<View>, make<View>},                         // AKCollectionViewElement, UKCollectionViewElement
    same("activityIndicatorView", make<View>),                          // ActivityIndicatorViewElement
    same("webView", make<View>),                                        // WebViewElement
    same("pickerView", make<View>),                                     // PickerViewElement
    same("searchBar", make<View>),                                      // SearchBarElement
    same("arscnView", make<View>),                                      // ARSceneViewElement
    same("arskView", make<View>),                                       // ARSpriteViewElement
    {"stepper", make<View>, make<View>},                                // AppKitStepperElement, UIKitStepperElement
    {"datePicker", make<View>, make<View>},                             // AK/UK.DatePickerElement
    {"mtkView", make<View>, make<View>},                                // AKMetalViewElement, UKMetalViewElement
    same("pageControl", make<View>),                                    // PageControlElement
    same("progressView", make<View>),                                   // ProcessViewElement
    same("tabBar", make<View>),                                         // TabBarElement
    {"toolbar", make<Object>, make<View>},                              // NSToolbarElement, ToolBarElement
    {"slider", make<View>, make<View>},                                 // AK/UK.SliderElement
    {"visualEffectView", make<View>, make<View>},                       // AK/UK.VisualEffectViewElement
    {"wkWebView", make<View>, make<View>},                              // AKWebKitViewElement, UKWebKitViewElement
    same("skView", make<View>),                                         // SpriteViewElement
    same("sceneKitView", make<View>),                                   // UKSceneViewElement
    same("sceneView", make<View>),                                      // AKSceneViewElement
    same("tableViewCell", make<View>),                                  // TableViewCellElement
    same("collectionViewCell", make<View>),                             // CollectionViewCellElement
    same("windowController", make<Object>),                             // WindowControllerElement
    same("tvCaptionButtonView", make<View>),                            // CaptionButtonViewElement
    same("tvCardView", make<View>),                                     // CardViewElement
    same("tvMonogramView", make<View>),                                 // MonogramViewElement
    same("tvPosterView", make<View>),                                   // PosterViewElement
    same("clickGestureRecognizer", make<Gesture>),                      // ClickGestureRecognizerElement
    same("magnificationGestureRecognizer", make<Gesture>),              // MagnificationGestureRecognizerElement
    same("pressGestureRecognizer", make<Gesture>),                      // PressGestureRecognizerElement
    same("abPeoplePickerView", make<View>),                             // PeoplePickerViewElement
    same("abPersonView", make<View>),                                   // PersonViewElement
    same("avPlayerView", make<View>),                                   // PlayerViewElement
    same("ikCameraDeviceView", make<View>),                             // CameraDeviceViewElement
    same("ikDeviceBrowserView", make<View>),                            // DeviceBrowserViewElement
    same("ikImageView", make<View>),                                    // IKImageViewElement
    same("ikScannerDeviceView", make<View>),                            // IKScannerDeviceViewElement
    same("osaDictionaryView", make<OSADictionaryViewElement>),
    same("osaDictionaryScriptView", make<OSAScriptViewElement>),
    same("pdfView", make<View>),                                        // PDFViewElement
    same("pdfThumbnailView", make<View>),                               // PDFThumbnailViewElement
    same("qcView", make<Unread>),                                       // QCViewElement
    same("qcCompositionParameterView", make<Unread>),                   // QCCompositionParameterViewElement
    same("qcCompositionPickerView", make<Unread>),                      // QCCompositionPickerViewElement
    same("toolbarItem", make<Object>),                                  // NSToolbarItemElement
    same("touchBar", make<Unread>),                                     // NSTouchBarElement
};

static_assert(std::size(factoryRows) == 96);

const std::unordered_map<std::string_view, const FactoryRow*>& rowsByTag()
{
    static const auto rows = [] {
        std::unordered_map<std::string_view, const FactoryRow*> byTag;
        for (const FactoryRow& row : factoryRows)
            byTag.emplace(row.tag, &row);
        return byTag;
    }();
    return rows;
}

}  // namespace

std::shared_ptr<Element> makeElement(const Element::NodeRef& node, const Element::ContextRef& context)
{
    const auto found = rowsByTag().find(node->tag().name());
    if (found == rowsByTag().end())
        return nullptr;
    const FactoryRow& row = *found->second;
    return (context->runtime() == TargetRuntime::macOS ? row.appKit : row.uiKit)(node, context);
}

}  // namespace ondrix

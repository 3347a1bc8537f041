#include "OndrixKit/Parsing/Elements/Factory/ElementFactory.h"

#include "OndrixKit/Parsing/Elements/Base/NonProcessibleElement.h"
#include "OndrixKit/Parsing/Elements/Controls/AK/AKSliderElement.h"
#include "OndrixKit/Parsing/Elements/Controls/AK/AKSwitchElement.h"
#include "OndrixKit/Parsing/Elements/Controls/AK/AKTextFieldElement.h"
#include "OndrixKit/Parsing/Elements/Controls/AK/AppKitStepperElement.h"
#include "OndrixKit/Parsing/Elements/Controls/AK/ColorWellElement.h"
#include "OndrixKit/Parsing/Elements/Controls/AK/ComboBoxElement.h"
#include "OndrixKit/Parsing/Elements/Controls/AK/LevelIndicatorElement.h"
#include "OndrixKit/Parsing/Elements/Controls/AK/ProgressIndicatorElement.h"
#include "OndrixKit/Parsing/Elements/Controls/AK/SearchFieldElement.h"
#include "OndrixKit/Parsing/Elements/Controls/AK/SecureTextFieldElement.h"
#include "OndrixKit/Parsing/Elements/Controls/AK/TextFieldCellElement.h"
#include "OndrixKit/Parsing/Elements/Controls/AK/TokenFieldElement.h"
#include "OndrixKit/Parsing/Elements/Controls/Button/AKButtonElement.h"
#include "OndrixKit/Parsing/Elements/Controls/Cells/CellElement.h"
#include "OndrixKit/Parsing/Elements/Controls/UKControlElement.h"
#include "OndrixKit/Parsing/Elements/Controls/UK/DatePickerElement.h"
#include "OndrixKit/Parsing/Elements/Controls/UK/PageControlElement.h"
#include "OndrixKit/Parsing/Elements/Controls/UK/SegmentedControlElement.h"
#include "OndrixKit/Parsing/Elements/Controls/UK/SliderElement.h"
#include "OndrixKit/Parsing/Elements/Controls/UK/SwitchElement.h"
#include "OndrixKit/Parsing/Elements/Controls/UK/TextFieldElement.h"
#include "OndrixKit/Parsing/Elements/Controls/UK/UIKitStepperElement.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Elements/Factory/NotReadElements.h"
#include "OndrixKit/Parsing/Elements/GestureRecognizers/GestureRecognizerElement.h"
#include "OndrixKit/Parsing/Elements/View/AKViewElement.h"
#include "OndrixKit/Parsing/Elements/View/UKViewElement.h"
#include "OndrixKit/Parsing/Elements/View/ViewElement.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/AK/AKPageControllerElement.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/UKViewControllerElement.h"
#include "OndrixKit/Parsing/Elements/Views/Box/BoxViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/AK/AKScrollViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/UK/UKScrollViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/StackView/AKStackViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/StackView/UKStackViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/UK/AVPlayerViewControllerElement.h"
#include "OndrixKit/Parsing/Elements/Views/UK/ActivityIndicatorViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/UK/CardViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/UK/LockupViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/UK/ProcessViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/UK/SpriteViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/UK/VisualEffectViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/Table/OutlineViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/TextView/AKTextViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/TextView/TextViewElement.h"
#include "OndrixKit/Parsing/Elements/Windows/AKWindowElement.h"
#include "OndrixKit/Parsing/Elements/Windows/UKWindowElement.h"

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
using UKControl = UKControlElement;
using UKController = UKGenericControllerElement;
using UKScrollView = UKScrollViewElement;
using UKView = UKViewElement;

// One row per tag: the AppKit class, then the UIKit class. Where a tag's own class is still to come, the
// row holds the nearest base that exists; the comment names the classes the row stands for.
constexpr FactoryRow factoryRows[] = {
    {"tableView", make<AKTableViewElement>, make<UKScrollView>},        // TableViewElement
    {"scrollView", make<AKScrollViewElement>, make<UKScrollView>},
    same("splitView", make<View>),                                      // SplitViewElement
    same("gridView", make<View>),                                       // GridViewElement
    {"customView", make<View>, make<UKView>},                           // AKCustomViewElement, UKCustomViewElement
    {"window", make<AKWindowElement>, make<UKWindowElement>},
    same("tabView", make<View>),                                        // TabViewElement
    {"segmentedControl", make<View>, make<UK::SegmentedControlElement>}, // AK.SegmentedControlElement
    same("popUpButtonCell", make<Cell>),                                // PopUpButtonCellElement
    same("popUpButton", make<View>),                                    // PopUpButtonElement
    same("textFieldCell", make<TextFieldCellElement>),
    same("secureTextField", make<SecureTextFieldElement>),
    {"button", make<AK::ButtonElement>, make<UKControl>},               // UK.ButtonElement
    {"viewController", make<AKViewControllerElement>, make<UKViewControllerElement>},
    same("collectionViewItem", make<Controller>),                       // CollectionViewItemElement
    same("ruleEditor", make<View>),                                     // RuleEditorElement
    same("predicateEditor", make<View>),                                // PredicateEditorElement
    {"tabBarController", make<Controller>, make<UKController>},         // TabBarControllerElement
    {"navigationController", make<Controller>, make<UKController>},     // NavigationControllerElement
    {"tableViewController", make<Controller>, make<UKController>},      // TableViewControllerElement
    {"splitViewController", make<Controller>, make<UKController>},      // AK.SplitViewControllerElement, UKSplitViewControllerElement
    {"pageViewController", make<Controller>, make<UKController>},       // PageViewControllerElement
    same("pagecontroller", make<AKPageControllerElement>),
    same("tabViewController", make<Controller>),                        // TabViewControllerElement
    {"glkViewController", make<Controller>, make<UKController>},        // GLViewControllerElement
    {"collectionViewController", make<Controller>, make<UKController>}, // CollectionViewControllerElement
    same("avPlayerViewController", make<AVPlayerViewControllerElement>),
    {"glkView", make<View>, make<UKView>},                              // UKGLViewElement
    same("openGLView", make<View>),                                     // AKGLViewElement
    same("matrix", make<View>),                                         // MatrixElement
    {"label", make<View>, make<UKView>},                                // LabelElement
    {"imageView", make<View>, make<UKView>},                            // AKImageViewElement, UKImageViewElement
    {"view", make<AKViewElement>, make<UKViewElement>},                 // AKViewElement, UKViewElement
    same("box", make<BoxViewElement>),
    {"containerView", make<View>, make<UKView>},                        // AKContainerViewElement, UKContainerViewElement
    {"navigationBar", make<View>, make<UKView>},                        // NavigationBarElement
    {"stackView", make<AK::StackViewElement>, make<UK::StackViewElement>},
    {"mapView", make<View>, make<UKView>},                              // AKMapViewElement, UKMapViewElement
    {"textField", make<AK::TextFieldElement>, make<UK::TextFieldElement>},
    same("searchField", make<SearchFieldElement>),
    same("comboBox", make<ComboBoxElement>),
    same("tokenField", make<TokenFieldElement>),
    same("colorWell", make<ColorWellElement>),
    same("levelIndicator", make<LevelIndicatorElement>),
    same("pathControl", make<View>),                                    // PathControlElement
    same("progressIndicator", make<ProgressIndicatorElement>),
    same("browser", make<View>),                                        // BrowserElement
    same("outlineView", make<OutlineViewElement>),
    {"textView", make<AK::TextViewElement>, make<TextViewElement>},
    {"switch", make<AK::SwitchElement>, make<UK::SwitchElement>},
    {"collectionView", make<View>, make<UKScrollView>},                 // AKCollectionViewElement, UKCollectionViewElement
    same("activityIndicatorView", make<ActivityIndicatorViewElement>),
    same("webView", make<View>),                                        // WebViewElement
    same("pickerView", make<PickerViewElement>),
    {"searchBar", make<View>, make<UKView>},                            // SearchBarElement
    same("arscnView", make<ARSceneViewElement>),
    same("arskView", make<ARSpriteViewElement>),
    {"stepper", make<AppKitStepperElement>, make<UIKitStepperElement>},
    {"datePicker", make<View>, make<UK::DatePickerElement>},            // AK.DatePickerElement
    {"mtkView", make<View>, make<UKView>},                              // AKMetalViewElement, UKMetalViewElement
    same("pageControl", make<PageControlElement>),
    same("progressView", make<ProcessViewElement>),
    {"tabBar", make<View>, make<UKView>},                               // TabBarElement
    {"toolbar", make<Object>, make<UKView>},                            // NSToolbarElement, ToolBarElement
    {"slider", make<AK::SliderElement>, make<UK::SliderElement>},
    {"visualEffectView", make<View>, make<UK::VisualEffectViewElement>}, // AK.VisualEffectViewElement
    {"wkWebView", make<View>, make<UKView>},                            // AKWebKitViewElement, UKWebKitViewElement
    same("skView", make<SpriteViewElement>),
    {"sceneKitView", make<View>, make<UKView>},                         // UKSceneViewElement
    same("sceneView", make<View>),                                      // AKSceneViewElement
    {"tableViewCell", make<View>, make<UKView>},                        // TableViewCellElement
    {"collectionViewCell", make<View>, make<UKView>},                   // CollectionViewCellElement
    same("windowController", make<Object>),                             // WindowControllerElement
    same("tvCaptionButtonView", make<CaptionButtonViewElement>),
    same("tvCardView", make<CardViewElement>),
    same("tvMonogramView", make<MonogramViewElement>),
    same("tvPosterView", make<PosterViewElement>),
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

#include "OndrixKit/Parsing/Elements/Factory/ElementFactory.h"

#include "OndrixKit/Parsing/Elements/Bars/NavigationBarElement.h"
#include "OndrixKit/Parsing/Elements/Bars/SearchBarElement.h"
#include "OndrixKit/Parsing/Elements/Bars/TabBarElement.h"
#include "OndrixKit/Parsing/Elements/Bars/ToolBarElement.h"
#include "OndrixKit/Parsing/Elements/Base/NonProcessibleElement.h"
#include "OndrixKit/Parsing/Elements/Controls/AK/AKSliderElement.h"
#include "OndrixKit/Parsing/Elements/Controls/AK/AKSwitchElement.h"
#include "OndrixKit/Parsing/Elements/Controls/AK/AKTextFieldElement.h"
#include "OndrixKit/Parsing/Elements/Controls/AK/AppKitStepperElement.h"
#include "OndrixKit/Parsing/Elements/Controls/AK/ColorWellElement.h"
#include "OndrixKit/Parsing/Elements/Controls/AK/ComboBoxElement.h"
#include "OndrixKit/Parsing/Elements/Controls/AK/Compound/BrowserElement.h"
#include "OndrixKit/Parsing/Elements/Controls/AK/Compound/DatePickerElement.h"
#include "OndrixKit/Parsing/Elements/Controls/AK/Compound/MatrixElement.h"
#include "OndrixKit/Parsing/Elements/Controls/AK/Compound/PathControlElement.h"
#include "OndrixKit/Parsing/Elements/Controls/AK/Compound/PopUpButtonElement.h"
#include "OndrixKit/Parsing/Elements/Controls/AK/Compound/RuleEditorElement.h"
#include "OndrixKit/Parsing/Elements/Controls/AK/Compound/SegmentedControlElement.h"
#include "OndrixKit/Parsing/Elements/Controls/AK/LevelIndicatorElement.h"
#include "OndrixKit/Parsing/Elements/Controls/AK/ProgressIndicatorElement.h"
#include "OndrixKit/Parsing/Elements/Controls/AK/SearchFieldElement.h"
#include "OndrixKit/Parsing/Elements/Controls/AK/SecureTextFieldElement.h"
#include "OndrixKit/Parsing/Elements/Controls/AK/TextFieldCellElement.h"
#include "OndrixKit/Parsing/Elements/Controls/AK/TokenFieldElement.h"
#include "OndrixKit/Parsing/Elements/Controls/Button/AKButtonElement.h"
#include "OndrixKit/Parsing/Elements/Controls/Button/UK/UKButtonElement.h"
#include "OndrixKit/Parsing/Elements/Controls/Cells/CellElement.h"
#include "OndrixKit/Parsing/Elements/Controls/UKControlElement.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Elements/Factory/NotReadElements.h"
#include "OndrixKit/Parsing/Elements/GestureRecognizers/GestureRecognizerElement.h"
#include "OndrixKit/Parsing/Elements/View/AKViewElement.h"
#include "OndrixKit/Parsing/Elements/View/UKViewElement.h"
#include "OndrixKit/Parsing/Elements/View/ViewElement.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/AK/AKPageControllerElement.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/AK/SplitViewControllerElement.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/AK/TabViewControllerElement.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/UKViewControllerElement.h"
#include "OndrixKit/Parsing/Elements/Views/Box/BoxViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/Frameworks/FrameworkViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/Grid/GridViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/Label/LabelElement.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/AK/AKScrollViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/UK/UKScrollViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/Split/SplitViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/StackView/AKStackViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/Tab/TabViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/Table/OutlineViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/TextView/AKTextViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/TextView/TextViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/VisualEffect/AKVisualEffectViewElement.h"
#include "OndrixKit/Parsing/Elements/Windows/AKWindowElement.h"
#include "OndrixKit/Parsing/Elements/Windows/Toolbar/NSToolbarElement.h"
#include "OndrixKit/Parsing/Elements/Windows/Toolbar/NSToolbarItemElement.h"
#include "OndrixKit/Parsing/Elements/Windows/Toolbar/NSTouchBarElement.h"
#include "OndrixKit/Parsing/Elements/Windows/UKWindowElement.h"
#include "OndrixKit/Parsing/Elements/Windows/WindowControllerElement.h"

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
    same("splitView", make<SplitViewElement>),
    same("gridView", make<GridViewElement>),
    {"customView", make<View>, make<UKView>},                           // AKCustomViewElement, UKCustomViewElement
    {"window", make<AKWindowElement>, make<UKWindowElement>},
    same("tabView", make<TabViewElement>),
    {"segmentedControl", make<AK::SegmentedControlElement>, make<UKControl>}, // UK.SegmentedControlElement
    same("popUpButtonCell", make<PopUpButtonCellElement>),
    same("popUpButton", make<PopUpButtonElement>),
    same("textFieldCell", make<TextFieldCellElement>),
    same("secureTextField", make<SecureTextFieldElement>),
    {"button", make<AK::ButtonElement>, make<UK::ButtonElement>},
    {"viewController", make<AKViewControllerElement>, make<UKViewControllerElement>},
    same("collectionViewItem", make<Controller>),                       // CollectionViewItemElement
    same("ruleEditor", make<RuleEditorElement>),
    same("predicateEditor", make<PredicateEditorElement>),
    {"tabBarController", make<Controller>, make<UKController>},         // TabBarControllerElement
    {"navigationController", make<Controller>, make<UKController>},     // NavigationControllerElement
    {"tableViewController", make<Controller>, make<UKController>},      // TableViewControllerElement
    {"splitViewController", make<AK::SplitViewControllerElement>, make<UKController>}, // UKSplitViewControllerElement
    {"pageViewController", make<Controller>, make<UKController>},       // PageViewControllerElement
    same("pagecontroller", make<AKPageControllerElement>),
    same("tabViewController", make<TabViewControllerElement>),
    {"glkViewController", make<Controller>, make<UKController>},        // GLViewControllerElement
    {"collectionViewController", make<Controller>, make<UKController>}, // CollectionViewControllerElement
    {"avPlayerViewController", make<Controller>, make<UKController>},   // AVPlayerViewControllerElement
    {"glkView", make<View>, make<UKView>},                              // UKGLViewElement
    same("openGLView", make<View>),                                     // AKGLViewElement
    same("matrix", make<MatrixElement>),
    same("label", make<LabelElement>),
    {"imageView", make<View>, make<UKView>},                            // AKImageViewElement, UKImageViewElement
    {"view", make<AKViewElement>, make<UKViewElement>},                 // AKViewElement, UKViewElement
    same("box", make<BoxViewElement>),
    {"containerView", make<View>, make<UKView>},                        // AKContainerViewElement, UKContainerViewElement
    same("navigationBar", make<NavigationBarElement>),
    {"stackView", make<AK::StackViewElement>, make<UKView>},            // UK.StackViewElement
    {"mapView", make<View>, make<UKView>},                              // AKMapViewElement, UKMapViewElement
    {"textField", make<AK::TextFieldElement>, make<UKControl>},         // UK.TextFieldElement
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
    {"switch", make<AK::SwitchElement>, make<UKControl>},               // UK.SwitchElement
    {"collectionView", make<View>, make<UKScrollView>},                 // AKCollectionViewElement, UKCollectionViewElement
    {"activityIndicatorView", make<View>, make<UKView>},                // ActivityIndicatorViewElement
    same("webView", make<View>),                                        // WebViewElement
    {"pickerView", make<View>, make<UKView>},                           // PickerViewElement
    {"searchBar", make<View>, make<SearchBarElement>},
    {"arscnView", make<View>, make<UKView>},                            // ARSceneViewElement
    {"arskView", make<View>, make<UKView>},                             // ARSpriteViewElement
    {"stepper", make<AppKitStepperElement>, make<UKControl>},           // UIKitStepperElement
    {"datePicker", make<AK::DatePickerElement>, make<UKControl>},       // UK.DatePickerElement
    {"mtkView", make<View>, make<UKView>},                              // AKMetalViewElement, UKMetalViewElement
    {"pageControl", make<View>, make<UKControl>},                       // PageControlElement
    {"progressView", make<View>, make<UKView>},                         // ProcessViewElement
    same("tabBar", make<TabBarElement>),
    {"toolbar", make<NSToolbarElement>, make<ToolBarElement>},
    {"slider", make<AK::SliderElement>, make<UKControl>},               // UK.SliderElement
    {"visualEffectView", make<AK::VisualEffectViewElement>, make<UKView>}, // UK.VisualEffectViewElement
    {"wkWebView", make<View>, make<UKView>},                            // AKWebKitViewElement, UKWebKitViewElement
    {"skView", make<View>, make<UKView>},                               // SpriteViewElement
    {"sceneKitView", make<View>, make<UKView>},                         // UKSceneViewElement
    same("sceneView", make<View>),                                      // AKSceneViewElement
    {"tableViewCell", make<View>, make<UKView>},                        // TableViewCellElement
    {"collectionViewCell", make<View>, make<UKView>},                   // CollectionViewCellElement
    same("windowController", make<WindowControllerElement>),
    {"tvCaptionButtonView", make<View>, make<UKControl>},               // CaptionButtonViewElement
    {"tvCardView", make<View>, make<UKControl>},                        // CardViewElement
    {"tvMonogramView", make<View>, make<UKControl>},                    // MonogramViewElement
    {"tvPosterView", make<View>, make<UKControl>},                      // PosterViewElement
    same("clickGestureRecognizer", make<Gesture>),                      // ClickGestureRecognizerElement
    same("magnificationGestureRecognizer", make<Gesture>),              // MagnificationGestureRecognizerElement
    same("pressGestureRecognizer", make<Gesture>),                      // PressGestureRecognizerElement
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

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
#include "OndrixKit/Parsing/Elements/Controls/UK/DatePickerElement.h"
#include "OndrixKit/Parsing/Elements/Controls/UK/PageControlElement.h"
#include "OndrixKit/Parsing/Elements/Controls/UK/SegmentedControlElement.h"
#include "OndrixKit/Parsing/Elements/Controls/UK/SliderElement.h"
#include "OndrixKit/Parsing/Elements/Controls/UK/SwitchElement.h"
#include "OndrixKit/Parsing/Elements/Controls/UK/TextFieldElement.h"
#include "OndrixKit/Parsing/Elements/Controls/UK/UIKitStepperElement.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Elements/Factory/NotReadElements.h"
#include "OndrixKit/Parsing/Elements/GestureRecognizers/ConcreteGestureRecognizers.h"
#include "OndrixKit/Parsing/Elements/View/AKViewElement.h"
#include "OndrixKit/Parsing/Elements/View/UKViewElement.h"
#include "OndrixKit/Parsing/Elements/View/ViewElement.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/AK/AKPageControllerElement.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/AK/SplitViewControllerElement.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/AK/TabViewControllerElement.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/UK/NavigationControllerElement.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/UK/PageViewControllerElement.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/UK/TabBarControllerElement.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/UK/UKSplitViewControllerElement.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/UKViewControllerElement.h"
#include "OndrixKit/Parsing/Elements/Views/Box/BoxViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/Collection/AKCollectionViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/Collection/CollectionViewCellElement.h"
#include "OndrixKit/Parsing/Elements/Views/Collection/CollectionViewControllerElement.h"
#include "OndrixKit/Parsing/Elements/Views/Collection/CollectionViewItemElement.h"
#include "OndrixKit/Parsing/Elements/Views/Collection/UKCollectionViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/Container/ContainerViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/Container/CustomViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/Frameworks/FrameworkViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/Grid/GridViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/ImageView/AKImageViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/ImageView/UKImageViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/Label/LabelElement.h"
#include "OndrixKit/Parsing/Elements/Views/Map/MapViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/Metal/MetalViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/OpenGL/GLViewControllerElement.h"
#include "OndrixKit/Parsing/Elements/Views/OpenGL/GLViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/AK/AKScrollViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/UK/UKScrollViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/SceneKit/SceneViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/Split/SplitViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/StackView/AKStackViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/StackView/UKStackViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/Tab/TabViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/UK/AVPlayerViewControllerElement.h"
#include "OndrixKit/Parsing/Elements/Views/UK/ActivityIndicatorViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/UK/CardViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/UK/LockupViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/UK/ProcessViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/UK/SpriteViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/UK/VisualEffectViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/Table/OutlineViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/Table/UK/TableViewCellElement.h"
#include "OndrixKit/Parsing/Elements/Views/Table/UK/TableViewControllerElement.h"
#include "OndrixKit/Parsing/Elements/Views/Table/UK/TableViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/TextView/AKTextViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/TextView/TextViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/VisualEffect/AKVisualEffectViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/Web/WebKitViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/Web/WebViewElement.h"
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

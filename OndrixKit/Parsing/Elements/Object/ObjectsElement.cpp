#include "OndrixKit/Parsing/Elements/Object/ObjectsElement.h"

#include "OndrixKit/Parsing/Elements/Base/NonEncodableElement.h"
#include "OndrixKit/Parsing/Elements/Base/NonProcessibleElement.h"
#include "OndrixKit/Parsing/Elements/Connections/BindingElement.h"
#include "OndrixKit/Parsing/Elements/Controls/Cells/CellElement.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Elements/Document/ExitElement.h"
#include "OndrixKit/Parsing/Elements/Document/PlaceholderElement.h"
#include "OndrixKit/Parsing/Elements/Factory/ElementFactory.h"
#include "OndrixKit/Parsing/Elements/GestureRecognizers/ConcreteGestureRecognizers.h"
#include "OndrixKit/Parsing/Elements/GestureRecognizers/GestureRecognizerElement.h"
#include "OndrixKit/Parsing/Elements/Menu/AppKit/AppKitMenuElement.h"
#include "OndrixKit/Parsing/Elements/Menu/AppKit/ApplicationElement.h"
#include "OndrixKit/Parsing/Elements/Menu/UIKit/UIKitMenuElement.h"
#include "OndrixKit/Parsing/Elements/View/ViewElement.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/Generic/GenericControllerElement.h"
#include "OndrixKit/Parsing/Elements/Views/BarItems/BarButtonItemElement.h"
#include "OndrixKit/Parsing/Elements/Views/BarItems/TabBarItemElement.h"
#include "OndrixKit/Parsing/Elements/Views/FrameworkViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/CollectionView/CollectionReusableViewElement.h"
#include "OndrixKit/Parsing/Elements/Windows/AKWindowElement.h"

#include <string_view>

namespace ondrix {

namespace {

using Maker = ElementMaker;

template <class T>
constexpr Maker make = makeElementOf<T>;

// A top-level AppKit menu is a file of its own.
std::shared_ptr<Element> makeMenu(const Element::NodeRef& node, const Element::ContextRef& context)
{
    if (context->runtime() == TargetRuntime::macOS)
        return makeFileMenu(node, context);
    return makeElement<UIKitMenuElement>(node, context);
}

struct ObjectsRow {
    std::string_view tag;
    Maker make;
};

using Kept = NonEncodableElement;
using Unread = NonProcessibleElement;

// Tags the element factory does not know. Where a tag's own class is still to come, the row holds the
// nearest base that exists; the comment names the class the row stands for.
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

std::shared_ptr<Element> ObjectsElement::elementForNode(const NodeRef& node)
{
    const std::string& tag = node->tag().name();
    for (const ObjectsRow& row : objectsRows) {
        if (row.tag == tag)
            return row.make(node, context());
    }
    return makeElement(node, context());
}

void ObjectsElement::didProcess()
{
    EncodableElement::didProcess();
    views_ = elementsFor<ViewElement>();
    cells_ = elementsFor<CellElement>();
    gestureRecognizers_ = elementsFor<GestureRecognizerElement>();
    viewControllers_ = elementsFor<GenericControllerElement>();
    windows_ = elementsFor<AKWindowElement>();
}

}  // namespace ondrix

#include "OndrixKit/Parsing/Elements/Object/ObjectsElement.h"

#include "OndrixKit/Parsing/Elements/Base/ElementMaker.h"
#include "OndrixKit/Parsing/Elements/Controls/Cells/CellElement.h"
#include "OndrixKit/Parsing/Elements/GestureRecognizers/GestureRecognizerElement.h"
#include "OndrixKit/Parsing/Elements/View/ViewElement.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/Generic/GenericControllerElement.h"
#include "OndrixKit/Parsing/Elements/Windows/AKWindowElement.h"

namespace ondrix {

std::shared_ptr<Element> ObjectsElement::elementForNode(const NodeRef& node)
{
    return makeTopLevelObject(node, context());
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

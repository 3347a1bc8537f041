#include "OndrixKit/Parsing/Elements/ViewControllers/UKViewControllerElement.h"

#include "OndrixKit/Parsing/Elements/Factory/ElementFactory.h"
#include "OndrixKit/Parsing/Elements/View/ViewElement.h"

namespace ondrix {

std::shared_ptr<Element> UKViewControllerElement::elementForNode(const NodeRef& node)
{
    if (auto element = makeElement(node, context()))
        return element;
    return GenericControllerElement::elementForNode(node);
}

void UKViewControllerElement::didProcess()
{
    GenericControllerElement::didProcess();
    view_ = elementFor<ViewElement>();
}

}  // namespace ondrix

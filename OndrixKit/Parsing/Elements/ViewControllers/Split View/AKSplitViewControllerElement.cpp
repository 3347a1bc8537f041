/*
 * Handles the split view controller's own children and encoding. The items element is both stored
 * for the accessor and returned to the caller as a child, and a later "splitViewItems" node
 * replaces the stored one. The split view is adopted in didProcess, after the base class has done
 * its processing.
 */
#include "OndrixKit/Parsing/Elements/ViewControllers/Split View/AKSplitViewControllerElement.h"

#include "OndrixKit/Parsing/Elements/ViewControllers/Split View/SplitViewItemElement.h"
#include "OndrixKit/Parsing/Elements/Views/SplitViewElement.h"

namespace ondrix {

namespace AK {

std::shared_ptr<Element> SplitViewControllerElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() == "splitViewItems") {
        splitViewItems_ = makeElement<SplitViewItemsElement>(node, context());
        return splitViewItems_;
    }
    return AKViewControllerElement::elementForNode(node);
}

void SplitViewControllerElement::didProcess()
{
    AKViewControllerElement::didProcess();
    adoptOwnView(elementFor<SplitViewElement>(), "splitView");
}

std::shared_ptr<ElementEncoderType> SplitViewControllerElement::makeElementEncoder(GeneratorContext& context)
{
    return std::make_shared<GenericControllerElementEncoder>(
        std::static_pointer_cast<GenericControllerElement>(shared_from_this()), context);
}

}  // namespace AK
}  // namespace ondrix

/*
 * Connects a tab bar controller with its bar. The "tabBar" node is parsed into an element that is
 * stored and also returned as a child; preparation later points that element at the controller's
 * own member, and encoding stays that of the generic controller.
 */
#include "OndrixKit/Parsing/Elements/ViewControllers/TabBarControllerElement.h"

#include "OndrixKit/Parsing/Elements/Views/BarItems/TabBarElement.h"
#include "OndrixKit/Parsing/Elements/Views/Visual Effects/UKVisualEffectViewElement.h"

namespace ondrix {

std::shared_ptr<Element> TabBarControllerElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() == "tabBar") {
        setTabBar(makeElement<TabBarElement>(node, context()));
        return tabBar_;
    }
    return UKGenericControllerElement::elementForNode(node);
}

// The bar must have its variable before the base class prepares the controller. A controller
// without a "tabBar" child skips straight to the base step.
void TabBarControllerElement::prepare(FileUnitContext& context)
{
    if (tabBar_) {
        UK::adoptOwnedView(*tabBar_, false);
        tabBar_->setVariable(Variable::value("tabBar"));
    }
    UKGenericControllerElement::prepare(context);
}

std::shared_ptr<ElementEncoderType> TabBarControllerElement::makeElementEncoder(GeneratorContext& context)
{
    return std::make_shared<TabBarControllerElementEncoder>(
        std::static_pointer_cast<TabBarControllerElement>(shared_from_this()), context);
}

TabBarControllerElementEncoder::TabBarControllerElementEncoder(std::shared_ptr<TabBarControllerElement> element,
                                                               GeneratorContext& context)
    : GenericControllerElementEncoder(std::move(element), context)
{
}

}  // namespace ondrix

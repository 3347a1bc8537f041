/*
 * Builds a guide property from each "viewControllerLayoutGuide" node, sending other tags to the
 * base class, and later lists those properties as guide records. The id and instance name are
 * filled when a guide validates, so records taken earlier hold empty strings.
 */
#include "OndrixKit/Parsing/Elements/ViewControllers/Properties/LayoutGuidesElement.h"

#include "OndrixKit/Parsing/Elements/ViewControllers/Properties/ViewControllerLayoutGuideProperty.h"

namespace ondrix {

std::shared_ptr<Property> LayoutGuidesElement::propertyForNode(const NodeRef& node)
{
    if (node->tag().name() != "viewControllerLayoutGuide")
        return NonEncodableElement::propertyForNode(node);
    return makeProperty<ViewControllerLayoutGuideProperty>(node, context());
}

std::vector<LayoutGuideHolder::Guide> LayoutGuidesElement::layoutGuides() const
{
    std::vector<Guide> guides;
    for (const auto& guide : propertiesFor<ViewControllerLayoutGuideProperty>())
        guides.push_back({guide, guide->id(), guide->instanceName()});
    return guides;
}

}  // namespace ondrix

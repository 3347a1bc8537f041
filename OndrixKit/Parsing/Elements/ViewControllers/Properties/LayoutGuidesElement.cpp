#include "OndrixKit/Parsing/Elements/ViewControllers/Properties/LayoutGuidesElement.h"

#include "OndrixKit/Parsing/Elements/ViewControllers/Properties/ViewControllerLayoutGuideProperty.h"

namespace ondrix {

std::shared_ptr<Property> LayoutGuidesElement::propertyForNode(const NodeRef& node)
{
    if (node->tag().name() != "viewControllerLayoutGuide")
        return NonEncodableElement::propertyForNode(node);
    return makeProperty<ViewControllerLayoutGuideProperty>(node, context());
}

}  // namespace ondrix

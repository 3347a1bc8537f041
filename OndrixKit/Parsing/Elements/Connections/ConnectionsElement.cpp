#include "OndrixKit/Parsing/Elements/Connections/ConnectionsElement.h"

#include "OndrixKit/Parsing/Elements/Connections/OutletProperty.h"

namespace ondrix {

std::shared_ptr<Property> ConnectionsElement::propertyForNode(const NodeRef& node)
{
    const auto& tag = node->tag().name();
    if (tag == "outlet") {
        auto outlet = makeProperty<OutletProperty>(node, context());
        outlet->setParent(std::static_pointer_cast<ConnectionsElement>(shared_from_this()));
        return outlet;
    }
    if (tag == "outletCollection")
        return makeProperty<OutletCollectionProperty>(node, context());
    return nullptr;
}

}  // namespace ondrix

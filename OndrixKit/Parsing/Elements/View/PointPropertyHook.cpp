/*
 * Makes a property from a "point" child and clears its encodable trait, so its coordinates can be
 * looked up by the owner without being written as a statement.
 */
#include "OndrixKit/Parsing/Elements/View/PointPropertyHook.h"

#include "OndrixKit/Parsing/Elements/Base/Element.h"
#include "OndrixKit/Parsing/Properties/Complex/PointProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

namespace ondrix {

std::shared_ptr<Property> pointProperty(const Property::NodeRef& node, const Element& element)
{
    if (node->tag().name() != "point")
        return nullptr;
    auto point = makeProperty<PointProperty>(node, element.context());
    clearTrait(*point, PropertyTraits::isEncodableProperty);
    return point;
}

}  // namespace ondrix

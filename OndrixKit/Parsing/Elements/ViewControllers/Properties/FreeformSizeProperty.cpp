/*
 * Turns a node into a size property only when tag and key both match, so a "size" under another
 * key gives null. Clearing the encodable trait keeps the parsed size from becoming a statement.
 */
#include "OndrixKit/Parsing/Elements/ViewControllers/Properties/FreeformSizeProperty.h"

#include "OndrixKit/Parsing/Properties/Complex/NumberStructureProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

namespace ondrix {

std::shared_ptr<Property> freeformSizeProperty(const Property::NodeRef& node, const std::string& key,
                                               const Element& element)
{
    if (node->tag().name() != "size" || key != "freeformSize")
        return nullptr;
    auto size = makeProperty<SizeProperty>(element, node, key);
    clearTrait(*size, PropertyTraits::isEncodableProperty);
    return size;
}

}  // namespace ondrix

/*
 * Turns a placeholder tag's attributes into properties, consulting its own table before the
 * ModuleElement rules, and builds its "connections" child through the factory, which links that
 * child back to the placeholder.
 */
#include "OndrixKit/Parsing/Elements/Document/PlaceholderElement.h"

#include "OndrixKit/Parsing/Elements/Base/ElementMaker.h"
#include "OndrixKit/Parsing/Elements/Document/KeptNames.h"

namespace ondrix {

namespace {

constexpr AttributeRow placeholderAttributes[] = {
    keptAttributeRow("placeholderIdentifier"), keptStringRow("sceneMemberID"),
    keptAttributeRow("id"),                    keptAttributeRow("userLabel"),
    keptAttributeRow("customClass"),
};

}  // namespace

std::shared_ptr<Property> PlaceholderElement::propertyForAttribute(const AttributeType& attribute,
                                                                   const std::string& value)
{
    // The table comes first, so ModuleElement is not asked about the names listed in it; other
    // attributes fall through.
    if (auto kept = propertyFromTable(placeholderAttributes, *this, attribute, value))
        return kept;
    return ModuleElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Element> PlaceholderElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() != "connections")
        return nullptr;
    return makeConnections(node, *this);
}

}  // namespace ondrix

#include "OndrixKit/Parsing/Elements/Document/PlaceholderElement.h"

#include "OndrixKit/Parsing/Elements/Connections/ConnectionsElement.h"
#include "OndrixKit/Parsing/Elements/Document/KeptNames.h"

namespace ondrix {

namespace {

constexpr KeptAttributeRow placeholderAttributes[] = {
    {"placeholderIdentifier", KeptForm::attribute}, {"sceneMemberID", KeptForm::string},
    {"id", KeptForm::attribute},                    {"userLabel", KeptForm::attribute},
    {"customClass", KeptForm::attribute},
};

}  // namespace

std::shared_ptr<Property> PlaceholderElement::propertyForAttribute(const AttributeType& attribute,
                                                                   const std::string& value)
{
    if (auto kept = keptAttributeProperty(placeholderAttributes, *this, attribute, value))
        return kept;
    return ModuleElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Element> PlaceholderElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() != "connections")
        return nullptr;
    auto connections = makeElement<ConnectionsElement>(node, context());
    connections->setParent(std::static_pointer_cast<ModuleElement>(shared_from_this()));
    return connections;
}

}  // namespace ondrix

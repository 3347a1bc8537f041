/*
 * Sorts the attributes of a child tag into those a kind understands and those it does not, then
 * lets the kind read its values. initialize() drives this: each attribute goes through the virtual
 * processAttribute(), refusals are checked against acceptedKeys(), and didValidate() follows.
 * Because virtual calls are involved, it has to run after construction is complete.
 */
#include "OndrixKit/Parsing/Properties/Base/ElementProperty.h"

#include "OndrixKit/Parsing/Elements/Base/Element.h"
#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

#include <algorithm>

namespace ondrix {

bool ElementProperty::processAttribute(const AttributeType&, const std::string&)
{
    return false;
}

void ElementProperty::validateAttributes(const qo::TagNode& node)
{
    std::vector<std::string> refused;
    for (const auto& [name, value] : node.attributes()) {
        if (!processAttribute(AttributeType(std::string(name)), std::string(value)))
            refused.emplace_back(name);
    }
    const auto accepted = acceptedKeys();
    // Accepted names are dropped only after all attributes were offered. If "link" and "foo" are
    // refused and "link" is an accepted key, only "foo" is reported.
    std::erase_if(refused, [&accepted](const std::string& name) {
        return std::ranges::find(accepted, AttributeType(name)) != accepted.end();
    });
    if (refused.empty())
        return;
    addProcessingError(OndrixError::Kind::UnknownAttributes{std::move(refused), simpleTypeNameOf(*this), node.tag()},
                       "OndrixKit/Parsing/Properties/Base/ElementProperty", 44);
}

void ElementProperty::initialize()
{
    // The node must not be null. Validation comes first so that didValidate() finds the fields
    // processAttribute() stored.
    validateAttributes(*node());
    didValidate();
}

bool ElementProperty::storeAttribute(const AttributeType& attribute, const std::string& value,
                                     std::initializer_list<std::pair<std::string_view, std::string*>> fields)
{
    // The first entry with the name wins; on a miss no field is touched.
    for (const auto& [name, field] : fields) {
        if (name == attribute.attributeName()) {
            *field = value;
            return true;
        }
    }
    return false;
}

std::vector<std::pair<std::string, std::string>> ElementProperty::attributeList() const
{
    return {node()->attributes().begin(), node()->attributes().end()};
}

KeyedElementProperty::KeyedElementProperty(const Element& element, NodeRef node, const std::string& key,
                                           std::optional<std::string> name)
    : ElementProperty(std::move(node), element.context())
{
    setExpression(Expression::property(name ? std::move(*name) : key));
}

bool KeyedElementProperty::processAttribute(const AttributeType& attribute, const std::string&)
{
    // An override that does not take "key" itself must fall back to this, or "key" is reported as
    // unknown.
    return attribute.attributeName() == "key";
}

void NonEncodableElementProperty::didValidate()
{
    ElementProperty::didValidate();
    clearTrait(*this, PropertyTraits::isEncodableProperty);
}

}  // namespace ondrix

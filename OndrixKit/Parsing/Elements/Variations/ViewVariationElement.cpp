#include "OndrixKit/Parsing/Elements/Variations/ViewVariationElement.h"

#include "OndrixKit/Parsing/Properties/Complex/MaskElement.h"
#include "OndrixKit/Parsing/Properties/Keyed/KeyedPropertyMaker.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"

namespace ondrix {

namespace {

struct FlagRow {
    std::string_view attribute;
    // The name in code; the attribute's own when empty.
    std::string_view name;
    bool isEncodable;
};

constexpr FlagRow flagRows[] = {
    {"hidden", "isHidden", true},
    {"preservesSuperviewLayoutMargins", "", true},
    {"layoutMarginsFollowReadableWidth", "", false},
    {"insetsLayoutMarginsFromSafeArea", "", true},
};

}  // namespace

std::shared_ptr<Property> ViewVariationElement::propertyForAttribute(const AttributeType& attribute,
                                                                     const std::string& value)
{
    for (const FlagRow& row : flagRows) {
        if (row.attribute != attribute.attributeName())
            continue;
        auto property = std::make_shared<BoolProperty>(
            *this, value, attribute, row.name.empty() ? std::nullopt : std::optional<std::string>(row.name));
        if (!row.isEncodable)
            clearTrait(*property, PropertyTraits::isEncodableProperty);
        return property;
    }
    return VariationElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Property> ViewVariationElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    return tintColorProperty(node, key, *this);
}

std::shared_ptr<Element> ViewVariationElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() == "mask")
        return makeElement<MaskElement>(node, context());
    return VariationElement::elementForNode(node);
}

}  // namespace ondrix

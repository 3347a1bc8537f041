/*
 * Reads the view values and masks that a view's variation may hold. Attributes go through a table
 * of flags first, and children are tested for the "mask" tag; what neither recognises goes on to
 * VariationElement, which reads the key and "nil" children. Keyed children are limited to the two
 * colours that tintColorProperty accepts.
 */
#include "OndrixKit/Parsing/Elements/Variations/ViewVariationElement.h"

#include "OndrixKit/Parsing/Elements/View/KeyedPropertyMaker.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Complex/MaskElement.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"

namespace ondrix {

namespace {

constexpr TraitEdits notWritten{.clearsEncodable = true};

constexpr AttributeRow flagRows[] = {
    {"hidden", attributeOf<BoolProperty>, "isHidden"},
    {"preservesSuperviewLayoutMargins", attributeOf<BoolProperty>},
    {"layoutMarginsFollowReadableWidth", attributeOf<BoolProperty>, {}, notWritten},
    {"insetsLayoutMarginsFromSafeArea", attributeOf<BoolProperty>},
};

}  // namespace

std::shared_ptr<Property> ViewVariationElement::propertyForAttribute(const AttributeType& attribute,
                                                                     const std::string& value)
{
    if (auto flag = propertyFromTable(flagRows, *this, attribute, value))
        return flag;
    // The fallback has to stay: "key" is not in the table, and without it the variation would
    // report a missed key.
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

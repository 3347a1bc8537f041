/*
 * Reads a switch node through one attribute table and one colour table, with the shared control
 * and view code taking what they do not match. The colour table also serves the variation element,
 * so both accept the same keys. The rest deals with naming: the variable is prepared as for other
 * controls and then kept clear of the reserved word.
 */
#include "OndrixKit/Parsing/Elements/Controls/UKSwitchElement.h"

#include "OndrixKit/Parsing/Elements/Controls/AKSwitchElement.h"
#include "OndrixKit/Parsing/Elements/View/KeyedPropertyMaker.h"
#include "OndrixKit/Parsing/Properties/Complex/ColorProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

#include "vynFoundationExtensions/StringExtensions.h"

namespace ondrix::UK {

namespace {

constexpr EnumerationProperty::Row styles[] = {{"sliding", "sliding"}};
constexpr EnumerationProperty::Table styleTable{styles, "OndrixKit/Parsing/Elements/Controls/UK/SwitchElement", __LINE__};

// "on" is written under UISwitch's own name, isOn. The other two rows carry an iOS 14
// availability, which "on" does not need.
constexpr AttributeRow switchRows[] = {
    {"on", attributeOf<BoolProperty>, "isOn"},
    {"title", attributeOf<StringProperty>, {}, {}, nullptr, std::nullopt, AvailabilitySpec::iOS_14_0},
    {"preferredStyle", attributeOf<EnumerationProperty>, {}, {}, &styleTable, std::nullopt, AvailabilitySpec::iOS_14_0},
};

constexpr KeyedRow switchColorRows[] = {
    {"color", "onTintColor", keyedOf<ColorProperty>},
    {"color", "thumbTintColor", keyedOf<ColorProperty>},
};

}  // namespace

SwitchElement::SwitchVariationElement::SwitchVariationElement(NodeRef node, ContextRef context)
    : UKColorVariationElement(std::move(node), std::move(context), switchColorRows)
{
}

std::string SwitchElement::customizedVariableID() const
{
    // The suffix means the result can never be the bare keyword: a type word "AlarmSwitch" gives
    // "alarmSwitchControl".
    return qo::lowercasingFirstLetter(typeID()) + "Control";
}

void SwitchElement::prepareVariable()
{
    // The base goes first, so the keyword check follows the ordinary preparation.
    UKControlElement::prepareVariable();
    avoidSwitchKeyword(*this);
}

std::shared_ptr<Property> SwitchElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    if (auto property = propertyFromTable(switchRows, *this, attribute, value))
        return property;
    return UKControlElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Property> SwitchElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    if (auto color = propertyFromTable(switchColorRows, *this, node, key))
        return color;
    return makeKeyedProperty(node, key, *this);
}

std::shared_ptr<Element> SwitchElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() == "variation")
        return makeElement<SwitchVariationElement>(node, context());
    return ViewElement::elementForNode(node);
}

std::shared_ptr<ElementEncoderType> SwitchElement::makeElementEncoder(GeneratorContext& context)
{
    // The inherited encoder constructor takes a UKControlElement pointer, hence the cast.
    // shared_from_this needs the element to be owned by a shared_ptr already.
    return std::make_shared<SwitchElementEncoder>(std::static_pointer_cast<UKControlElement>(shared_from_this()),
                                                  context);
}

}  // namespace ondrix::UK

/*
 * Reads the attributes of a scroller and keeps it and its frame out of the written code.
 * Attributes go through a small table first and then to the control base. Once processing is over,
 * the frame loses its encodable trait.
 */
#include "OndrixKit/Parsing/Elements/Controls/ScrollerElement.h"

#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Complex/Elements/RectElement.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"

namespace ondrix {

namespace {

// Shared by both rows: the values are parsed and stay available for lookup, but produce no line.
constexpr TraitEdits kept{.clearsEncodable = true};

constexpr AttributeRow attributes[] = {
    {"horizontal", attributeOf<BoolProperty>, {}, kept},
    {"doubleValue", attributeOf<FloatProperty>, {}, kept},
};

}  // namespace

std::shared_ptr<Property> ScrollerElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    auto property = propertyFromTable(attributes, *this, attribute, value);
    if (!property)
        return AKControlElement::propertyForAttribute(attribute, value);
    // The cast is unchecked and holds only while the "horizontal" row builds a BoolProperty;
    // change both together.
    if (attribute.attributeName() == "horizontal")
        horizontal_ = std::static_pointer_cast<BoolProperty>(property);
    return property;
}

void ScrollerElement::didProcess()
{
    AKControlElement::didProcess();
    if (const auto& frame = this->frame()) {
        // This is a copy, so the edit takes effect only through setTraits below.
        auto traits = frame->traits();
        traits.remove(ElementTraits::isEncodableElement);
        frame->setTraits(traits);
    }
}

}  // namespace ondrix

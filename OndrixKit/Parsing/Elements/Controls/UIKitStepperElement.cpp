/*
 * Reads the attributes of a UIKit stepper through one table, and passes names that the table lacks
 * on to the control base.
 */
#include "OndrixKit/Parsing/Elements/Controls/UIKitStepperElement.h"

#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"

namespace ondrix {

namespace {

// A third field gives the name used in code where it differs from the document's: "continuous" is
// written as isContinuous, whereas "wraps" stays as it is.
constexpr AttributeRow stepperRows[] = {
    {"wraps", attributeOf<BoolProperty>},
    {"continuous", attributeOf<BoolProperty>, "isContinuous"},
    {"autorepeat", attributeOf<BoolProperty>},
    {"minimumValue", attributeOf<FloatProperty>},
    {"maximumValue", attributeOf<FloatProperty>},
    {"value", attributeOf<FloatProperty>},
    {"stepValue", attributeOf<FloatProperty>},
};

}  // namespace

std::shared_ptr<Property> UIKitStepperElement::propertyForAttribute(const AttributeType& attribute,
                                                                  const std::string& value)
{
    // The table comes first, so a row here takes precedence over a control attribute of the same
    // name.
    if (auto property = propertyFromTable(stepperRows, *this, attribute, value))
        return property;
    return UKControlElement::propertyForAttribute(attribute, value);
}

}  // namespace ondrix

/*
 * Turns an NSStepper's "stepperCell" child into the stepper's adopted cell, whose range, increment
 * and repetition attributes become control properties through one table lookup, with other names
 * left to CellElement.
 */
#include "OndrixKit/Parsing/Elements/Controls/AppKitStepperElement.h"

#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"

namespace ondrix {

namespace {

// Without this mark a value would be treated as a setting of the cell, not of the stepper.
constexpr TraitEdits control{.setsControl = true};

constexpr AttributeRow cellAttributes[] = {
    {"valueWraps", attributeOf<BoolProperty>, {}, control},
    {"autorepeat", attributeOf<BoolProperty>, {}, control},
    {"minValue", attributeOf<FloatProperty>, {}, control},
    {"maxValue", attributeOf<FloatProperty>, {}, control},
    {"increment", attributeOf<FloatProperty>, {}, control},
};

}  // namespace

std::shared_ptr<Element> AppKitStepperElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() == "stepperCell")
        return adopt(makeElement<StepperCellElement>(node, context()));
    return ViewElement::elementForNode(node);
}

std::shared_ptr<Property> StepperCellElement::propertyForAttribute(const AttributeType& attribute,
                                                                   const std::string& value)
{
    // Null means that no row has this name, so the base cell gets to try it.
    if (auto property = propertyFromTable(cellAttributes, *this, attribute, value))
        return property;
    return CellElement::propertyForAttribute(attribute, value);
}

}  // namespace ondrix

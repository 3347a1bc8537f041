#pragma once
// The AppKit stepper: its range, increment and repetition sit on its "stepperCell" and are written on
// the stepper.

#include "OndrixKit/Parsing/Elements/Controls/AKControlElement.h"
#include "OndrixKit/Parsing/Elements/Controls/Cells/CellElement.h"

namespace ondrix {

class AppKitStepperElement : public AKControlElement {
public:
    using AKControlElement::AKControlElement;

    std::string systemClassName() const override { return "NSStepper"; }
    std::string defaultTypeID() const override { return "Stepper"; }

    // Adopts a "stepperCell" child as the stepper's cell.
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
};

class StepperCellElement : public CellElement {
public:
    using CellElement::CellElement;

    std::string systemClassName() const override { return "NSStepperCell"; }
    std::string defaultTypeID() const override { return "StepperCell"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
};

}  // namespace ondrix

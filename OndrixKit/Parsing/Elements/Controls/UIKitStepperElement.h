#pragma once
// The "stepper" of UIKit documents: a UIStepper with its value range, step and repeat flags.

#include "OndrixKit/Parsing/Elements/Controls/UKControlElement.h"

namespace ondrix {

class UIKitStepperElement : public UKControlElement {
public:
    using UKControlElement::UKControlElement;

    std::string systemClassName() const override { return "UIStepper"; }
    std::string defaultTypeID() const override { return "Stepper"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
};

}  // namespace ondrix

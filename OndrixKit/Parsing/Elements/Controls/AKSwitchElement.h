#pragma once
// The AppKit switch: a control without a cell, whose state and size stand on its own tag. A switch is
// never called after the keyword: a lone one is named switchControl.

#include "OndrixKit/Parsing/Elements/Controls/AKControlElement.h"

namespace ondrix {

// Renames an object whose variable is exactly the keyword "switch" to its customizedVariableID; numbered
// names (switch1, switch2) and outlet names stay.
void avoidSwitchKeyword(ObjectElement& object);

}  // namespace ondrix

namespace ondrix::AK {

class SwitchElement : public AKControlElement {
public:
    using AKControlElement::AKControlElement;

    std::string systemClassName() const override { return "NSSwitch"; }
    std::string defaultTypeID() const override { return "Switch"; }
    // "switchControl".
    std::string customizedVariableID() const override;

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;

    // Runs when the file's objects are all named, so that two switches keep their numbered names.
    void prepareVariable() override;
};

}  // namespace ondrix::AK

#pragma once
// The AppKit progress indicator: a plain view, not a control, whose settings are written on itself.
// Read from a document of another runtime it stands for a plain NSView.

#include "OndrixKit/Parsing/Elements/View/AKViewElement.h"

namespace ondrix {

class ProgressIndicatorElement : public AKViewElement {
public:
    using AKViewElement::AKViewElement;

    // "NSProgressIndicator" in AppKit documents, "NSView" in the others.
    std::string systemClassName() const override;
    std::string defaultTypeID() const override { return "ProgressIndicator"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
};

}  // namespace ondrix

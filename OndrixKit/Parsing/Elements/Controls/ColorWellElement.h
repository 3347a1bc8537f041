#pragma once
// The AppKit colour well: a control without a cell.

#include "OndrixKit/Parsing/Elements/Controls/AKControlElement.h"

namespace ondrix {

class ColorWellElement : public AKControlElement {
public:
    using AKControlElement::AKControlElement;

    std::string systemClassName() const override { return "NSColorWell"; }
    std::string defaultTypeID() const override { return "ColorWell"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // The "color" child with the key "color"; other keyed children are those of every view.
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
};

}  // namespace ondrix

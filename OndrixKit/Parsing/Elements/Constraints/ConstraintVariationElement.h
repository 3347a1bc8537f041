#pragma once
// A "variation" child of one constraint: the constant the constraint takes under the variation's trait
// conditions.

#include "OndrixKit/Parsing/Elements/Variations/VariationElement.h"

namespace ondrix {

class ConstraintVariationElement : public VariationElement {
public:
    using VariationElement::VariationElement;

    // "constant" becomes the variation's statement; the rest goes to the variation's own hook.
    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
};

}  // namespace ondrix

#pragma once
// The variation of a view: the view values that may change with the traits (hidden, layout margins,
// tint and background colours) and the masks of what it leaves out.

#include "OndrixKit/Parsing/Elements/Variations/VariationElement.h"

namespace ondrix {

class ViewVariationElement : public VariationElement {
public:
    using VariationElement::VariationElement;

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    // "mask", then the base's children.
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
};

}  // namespace ondrix

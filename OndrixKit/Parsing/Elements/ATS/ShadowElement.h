#pragma once
// The "shadow" of an attributed-string run: its colour, offset and blur radius are read and checked;
// no code is made from them.

#include "OndrixKit/Parsing/Elements/Base/NonEncodableElement.h"

namespace ondrix {

class ShadowElement : public NonEncodableElement {
public:
    using NonEncodableElement::NonEncodableElement;

    // "blurRadius" and "key".
    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // The "color" of key "color" and the "size" of key "offset".
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
};

}  // namespace ondrix

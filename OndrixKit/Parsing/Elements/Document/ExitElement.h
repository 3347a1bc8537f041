#pragma once
// The "exit" of a storyboard scene, the target of unwind segues; kept, never encoded.

#include "OndrixKit/Parsing/Elements/Base/NonEncodableElement.h"

namespace ondrix {

class ExitElement : public NonEncodableElement {
public:
    using NonEncodableElement::NonEncodableElement;

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
};

}  // namespace ondrix

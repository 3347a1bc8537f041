#pragma once
// The encoder of object elements: the shared pipeline, then the declaration of the object's variable.

#include "OndrixKit/Parsing/Encoding/Encoders/ElementEncoder.h"

namespace ondrix {

class ObjectElement;

class ObjectElementEncoder : public ElementEncoder {
public:
    ObjectElementEncoder(std::shared_ptr<ObjectElement> element, GeneratorContext& context);

    // Declares a variable for an object with definesVariable that is not the generated class.
    void encode() override;
};

}  // namespace ondrix

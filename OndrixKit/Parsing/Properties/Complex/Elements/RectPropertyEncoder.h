#pragma once
// Writes a rect element as "name = CGRect(x: …, y: …, width: …, height: …)" from the coordinates present.

#include "OndrixKit/Parsing/Properties/Base/PropertyEncoder.h"

namespace ondrix {

class RectElement;

class RectPropertyEncoder : public KeyedPropertyEncoder {
public:
    RectPropertyEncoder(const EncodingContext& context, std::shared_ptr<RectElement> element, std::string propertyName);

    // Each missing coordinate is left out and recorded once as an encoding error of the element.
    SourceCode encodeValue() override;
};

}  // namespace ondrix

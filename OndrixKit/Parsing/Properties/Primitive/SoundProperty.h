#pragma once
// A sound attribute: the sound of that name.

#include "OndrixKit/Parsing/Properties/Base/AttributeProperty.h"

namespace ondrix {

class SoundProperty : public AttributeProperty {
public:
    using AttributeProperty::AttributeProperty;

    SourceCode value(const EncodingContext& context) override;
    using AttributeProperty::value;
};

}  // namespace ondrix

#pragma once
// The stack-view settings that both toolkits' stack views write the same way: the axis and how the
// arranged views share the space.

#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"

namespace ondrix::Shared::StackView {

// "orientation": horizontal, the default, writes nothing.
class OrientationProperty : public EnumerationProperty {
public:
    OrientationProperty(const Element& element, std::string value, const AttributeType& attribute,
                        std::optional<std::string> name = std::nullopt);
};

// "distribution": every case is written, "fill" included.
class DistributionProperty : public EnumerationProperty {
public:
    DistributionProperty(const Element& element, std::string value, const AttributeType& attribute);
};

}  // namespace ondrix::Shared::StackView

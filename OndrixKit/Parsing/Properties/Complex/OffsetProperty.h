#pragma once
// A keyed child with "horizontal" and "vertical": a UIOffset whatever the runtime.

#include "OndrixKit/Parsing/Properties/Complex/NumberStructureProperty.h"

namespace ondrix {

class OffsetProperty : public NumberStructureProperty {
public:
    OffsetProperty(const Element& element, NodeRef node, const std::string& key,
                   std::optional<std::string> name = std::nullopt);

    const std::string& horizontal() const { return field("horizontal"); }
    const std::string& vertical() const { return field("vertical"); }
};

}  // namespace ondrix

#pragma once
// The encoder of variation elements: the element's statement groups, each placed under the variation's
// conditions. A variation without conditions gives no groups, so no "if" without a condition is written.

#include "OndrixKit/Parsing/Encoding/Encoders/ElementEncoder.h"

namespace ondrix {

class VariationElement;

class VariationElementEncoder : public ElementEncoder {
public:
    VariationElementEncoder(std::shared_ptr<VariationElement> element, GeneratorContext& context);

    std::vector<StatementsGroup> statementGroups() override;
};

}  // namespace ondrix

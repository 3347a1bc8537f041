#pragma once
// How an element encoder is held and called without knowing its element class.

#include "OndrixKit/Parsing/Encoding/CodeUnit.h"

#include <memory>
#include <vector>

namespace ondrix {

class StatementsGroup;

class ElementEncoderType {
public:
    virtual ~ElementEncoderType() = default;

    // Encodes the element and hands the results to the generator context.
    virtual void encode() = 0;
    // The element's code as statement groups, returned instead of handed over.
    virtual std::vector<StatementsGroup> statementGroups() = 0;
    // Statements that follow the property statements.
    virtual std::vector<CodeUnitPtr> extraStatements() = 0;
};

using ElementEncoderPtr = std::shared_ptr<ElementEncoderType>;

}  // namespace ondrix

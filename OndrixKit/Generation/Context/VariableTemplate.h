#pragma once
// A variable declaration as it is written to the file, and its renderer.

#include "OndrixKit/Generation/Context/VariableTpl.h"
#include "OndrixKit/Parsing/Encoding/CodeUnit.h"

namespace ondrix {

class VariableTemplate {
public:
    explicit VariableTemplate(VariableTplPtr variable) : variable_(std::move(variable)) {}

    const VariableTplPtr& variable() const { return variable_; }

private:
    VariableTplPtr variable_;
};

}  // namespace ondrix

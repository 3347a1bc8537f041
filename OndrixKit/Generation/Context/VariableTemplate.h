#pragma once
// A variable declaration as it is written to the file, and its renderer.

#include "OndrixKit/Parsing/Encoding/CodeUnit.h"
#include "OndrixKit/Parsing/Encoding/Context/VariableTpl.h"

namespace ondrix {

class EncodingContext;

class VariableTemplate {
public:
    explicit VariableTemplate(VariableTplPtr variable) : variable_(std::move(variable)) {}

    const VariableTplPtr& variable() const { return variable_; }

private:
    VariableTplPtr variable_;
};

// The declaration from column 0: "[private |private(set) ]lazy var <name> = <initializer>", or, when
// the initializer needs an availability check, an optional "Any" store behind a computed property
// that casts it to the element's superclass.
CodeUnitPtr variableUnit(const VariableTemplate& variable, const EncodingContext& settings);

}  // namespace ondrix

#pragma once
// Statements placed together into a generated method's body, with the conditions under which they
// run (outermost first; none for plain statements).

#include "OndrixKit/Parsing/Encoding/CodeUnit.h"

#include <vector>

namespace ondrix {

class StatementsGroup {
public:
    explicit StatementsGroup(std::vector<CodeUnitPtr> statements, std::vector<SourceCode> conditions = {})
        : statements_(std::move(statements)), conditions_(std::move(conditions)) {}

    const std::vector<CodeUnitPtr>& statements() const { return statements_; }
    const std::vector<SourceCode>& conditions() const { return conditions_; }

    // The units none of whose identities has errors, in order.
    std::vector<CodeUnitPtr> statementsWithoutErrors() const;
    bool isEmpty() const;
    // False when a condition is blank: such a group would read "if  {" and is never written.
    bool hasUsableConditions() const;

private:
    std::vector<CodeUnitPtr> statements_;
    std::vector<SourceCode> conditions_;
};

}  // namespace ondrix

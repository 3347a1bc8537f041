#pragma once
// A method of the generated class while its file is being encoded: its declaration and the statements
// collected for its body.

#include "OndrixKit/Parsing/Encoding/AccessLevel.h"
#include "OndrixKit/Parsing/Encoding/Context/StatementsGroup.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ondrix {

class MethodTpl {
public:
    // `arguments` is the text between the parentheses of the declaration.
    MethodTpl(std::string name, std::optional<SourceCode> arguments, AccessLevel accessLevel)
        : accessLevel_(accessLevel), name_(std::move(name)), arguments_(std::move(arguments)) {}
    virtual ~MethodTpl() = default;

    AccessLevel accessLevel() const { return accessLevel_; }
    const std::string& name() const { return name_; }
    bool isOverride() const { return isOverride_; }
    void setOverride(bool isOverride) { isOverride_ = isOverride; }
    const std::optional<SourceCode>& arguments() const { return arguments_; }
    // The type after "->"; none for a method that returns nothing.
    const std::optional<SourceCode>& returnType() const { return returnType_; }
    void setReturnType(std::optional<SourceCode> returnType) { returnType_ = std::move(returnType); }
    const std::vector<StatementsGroup>& statements() const { return statements_; }
    std::vector<StatementsGroup>& statements() { return statements_; }
    const std::vector<CodeUnitPtr>& statementsTop() const { return statementsTop_; }
    std::vector<CodeUnitPtr>& statementsTop() { return statementsTop_; }
    const std::vector<CodeUnitPtr>& statementsBottom() const { return statementsBottom_; }
    std::vector<CodeUnitPtr>& statementsBottom() { return statementsBottom_; }
    // Written first in the body.
    const std::optional<SourceCode>& superCall() const { return superCall_; }
    void setSuperCall(std::optional<SourceCode> superCall) { superCall_ = std::move(superCall); }

    void addStatements(const std::vector<StatementsGroup>& groups);
    // One unconditional group of the units; nothing for an empty list.
    void addStatements(std::vector<CodeUnitPtr> units);

    std::vector<CodeUnitPtr> encodableStatementsTop() const;
    std::vector<CodeUnitPtr> encodableStatementsBottom() const;
    // The groups with at least one unit without errors (and no blank condition), each kept whole.
    std::vector<StatementsGroup> encodableStatements() const;
    // Nothing without errors is left to write; a super call alone does not count.
    bool isEmpty() const;

private:
    AccessLevel accessLevel_;
    std::string name_;
    bool isOverride_ = false;
    std::optional<SourceCode> arguments_;
    std::optional<SourceCode> returnType_;
    std::vector<StatementsGroup> statements_;
    std::vector<CodeUnitPtr> statementsTop_;
    std::vector<CodeUnitPtr> statementsBottom_;
    std::optional<SourceCode> superCall_;
};

using MethodTplPtr = std::shared_ptr<MethodTpl>;

}  // namespace ondrix

#pragma once
// A method as it is written to the file: what is left of a MethodTpl without errors, and the renderer
// that writes it.

#include "OndrixKit/Generation/Context/IndentedLine.h"
#include "OndrixKit/Parsing/Encoding/Context/MethodTpl.h"

namespace ondrix {

class MethodTemplate {
public:
    MethodTemplate(std::string name, bool isOverride, AccessLevel accessLevel, std::vector<CodeUnitPtr> top,
                   std::vector<StatementsGroup> middle, std::vector<CodeUnitPtr> bottom,
                   std::optional<SourceCode> arguments, std::optional<SourceCode> superCall);
    // The units and groups without errors; the groups in reverse order, the one added last first.
    explicit MethodTemplate(const MethodTpl& method);

    const std::string& name() const { return name_; }
    bool isOverride() const { return isOverride_; }
    AccessLevel accessLevel() const { return accessLevel_; }
    const std::vector<CodeUnitPtr>& top() const { return top_; }
    const std::vector<StatementsGroup>& middle() const { return middle_; }
    const std::vector<CodeUnitPtr>& bottom() const { return bottom_; }
    const std::optional<SourceCode>& arguments() const { return arguments_; }
    const std::optional<SourceCode>& superCall() const { return superCall_; }
    const std::optional<SourceCode>& returnType() const { return returnType_; }

    // Nothing to write: the renderer writes a method only when top, middle or bottom holds something.
    bool isEmpty() const { return top_.empty() && middle_.empty() && bottom_.empty(); }

private:
    std::string name_;
    bool isOverride_;
    AccessLevel accessLevel_;
    std::vector<CodeUnitPtr> top_;
    std::vector<StatementsGroup> middle_;
    std::vector<CodeUnitPtr> bottom_;
    std::optional<SourceCode> arguments_;
    std::optional<SourceCode> superCall_;
    std::optional<SourceCode> returnType_;
};

// The method's lines from column 0: the head, the body one level in, "}". A group is written whole
// (its erroneous units included) inside one "if <condition> {" block per condition, the first outermost.
// No lines for an empty method.
std::vector<SourceIdentityPtr> methodLines(const MethodTemplate& method, const EncodingContext& settings);
// The same lines before they are written, each with its depth.
IndentedLines methodLayout(const MethodTemplate& method, const EncodingContext& settings);

}  // namespace ondrix

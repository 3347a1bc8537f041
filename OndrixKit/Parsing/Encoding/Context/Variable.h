#pragma once
// How generated code refers to an interface object: the name of a variable of the generated class,
// or a piece of code that stands for the object.

#include "OndrixKit/Parsing/Encoding/SourceCode.h"

#include <cstddef>
#include <functional>
#include <string>
#include <variant>

namespace ondrix {

class Variable {
public:
    enum class Kind { value, expression };

    // The empty name.
    Variable() : payload_(std::string()) {}
    static Variable value(std::string name) { return Variable(std::move(name)); }
    static Variable expression(SourceCode code) { return Variable(std::move(code)); }

    // Shared well-known names.
    static const Variable& view();
    static const Variable& navigationItem();
    static const Variable& window();
    // The reserved word a switch must not be named after.
    static const Variable& switchKeyword();

    Kind kind() const { return payload_.index() == 0 ? Kind::value : Kind::expression; }
    bool isValue() const { return kind() == Kind::value; }
    bool isExpression() const { return kind() == Kind::expression; }

    // A name as one `variableName` token; an expression as its own code.
    SourceCode code() const;
    const std::string& text() const;
    bool hasText() const { return !text().empty(); }

    // Same kind and: names equal, or expression texts and token ranges equal.
    friend bool operator==(const Variable& a, const Variable& b);
    // Only within one kind, by the texts' code points; a name and an expression are unordered.
    friend bool operator<(const Variable& a, const Variable& b);
    friend bool operator<=(const Variable& a, const Variable& b) { return !(b < a); }
    friend bool operator>(const Variable& a, const Variable& b) { return b < a; }
    friend bool operator>=(const Variable& a, const Variable& b) { return !(a < b); }

private:
    explicit Variable(std::string name) : payload_(std::move(name)) {}
    explicit Variable(SourceCode code) : payload_(std::move(code)) {}

    std::variant<std::string, SourceCode> payload_;
};

}  // namespace ondrix

// By the text only, so equal variables hash alike.
template <>
struct std::hash<ondrix::Variable> {
    std::size_t operator()(const ondrix::Variable& variable) const noexcept {
        return std::hash<std::string>()(variable.text());
    }
};

/*
 * Reads the name or code fragment held in a variable's payload and compares variables by it.
 * Comparison first requires equal kinds, so a name never equals an expression with the same text.
 */
#include "OndrixKit/Parsing/Encoding/Context/Variable.h"

namespace ondrix {

// Built on the first call and kept until the program ends, so callers may hold the reference; the
// other shared names work alike.
const Variable& Variable::view() {
    static const Variable variable = value("view");
    return variable;
}

const Variable& Variable::navigationItem() {
    static const Variable variable = value("navigationItem");
    return variable;
}

const Variable& Variable::window() {
    static const Variable variable = value("window");
    return variable;
}

const Variable& Variable::switchKeyword() {
    static const Variable variable = value("switch");
    return variable;
}

SourceCode Variable::code() const {
    if (const auto* name = std::get_if<std::string>(&payload_)) return SourceCode::variableName(*name);
    return std::get<SourceCode>(payload_);
}

const std::string& Variable::text() const {
    if (const auto* name = std::get_if<std::string>(&payload_)) return *name;
    return std::get<SourceCode>(payload_).string();
}

bool operator==(const Variable& a, const Variable& b) {
    if (a.kind() != b.kind()) return false;
    // Names match byte for byte, while expressions use SourceCode's equality, which accepts
    // canonically equivalent texts.
    if (a.isValue()) return a.text() == b.text();
    return std::get<SourceCode>(a.payload_) == std::get<SourceCode>(b.payload_);
}

bool operator<(const Variable& a, const Variable& b) {
    // UTF-8 byte order is code point order.
    return a.kind() == b.kind() && a.text() < b.text();
}

}  // namespace ondrix

#pragma once
// Builders and probes for the tests of the per-file context, its templates and renderers.

#include "OndrixKit/Parsing/Encoding/CodeUnit.h"
#include "OndrixKit/Parsing/Encoding/EncodingContext.h"

#include <memory>
#include <string>
#include <vector>

namespace ondrix::test {

struct ThreeSpaces : EncodingContext {
    std::string text = "   ";
    SwiftVersion swiftVersion() const override { return SwiftVersion::v5_0_0; }
    const std::string& indent() const override { return text; }
};

// One statement line of the node, optionally marked as erroneous.
SourceIdentityPtr statementLine(std::string text, bool hasErrors = false, std::string nodeID = "n1");
CodeUnitPtr statement(std::string text, bool hasErrors = false);
// A unit of several lines; `erroneous` marks the lines at those positions.
CodeUnitPtr statements(std::vector<std::string> texts, std::vector<std::size_t> erroneous = {});

std::vector<std::string> textsOf(const std::vector<SourceIdentityPtr>& lines);
std::vector<std::string> textsOf(const std::vector<CodeUnitPtr>& units);
// Each token as "<covered text>:<id name>", in order.
std::vector<std::string> tokensOf(const SourceCode& code);

}  // namespace ondrix::test

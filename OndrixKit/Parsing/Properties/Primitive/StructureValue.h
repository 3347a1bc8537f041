#pragma once
// Value expressions of the kinds: a structure built with labelled arguments, and numbers as written.

#include "OndrixKit/Parsing/Encoding/SourceCode.h"

#include <string>
#include <utility>
#include <vector>

namespace ondrix {

// ", ": the separator of arguments and list members, the space without a token.
SourceCode listSeparator();

// "Name(label: value, label: value)", the name a systemClassName token.
SourceCode structureValue(std::string className, const std::vector<std::pair<std::string, SourceCode>>& arguments);

// The numbers of the fields as labelled numeric arguments, each with "0.0" written "0".
std::vector<std::pair<std::string, SourceCode>> zeroNormalizedArguments(
    const std::vector<std::pair<std::string, std::string>>& labelledTexts);

// "[.a, .b]": the names as enumeration cases in a list literal.
SourceCode enumerationList(const std::vector<std::string>& names);

}  // namespace ondrix

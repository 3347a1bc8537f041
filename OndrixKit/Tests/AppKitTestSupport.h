#pragma once
// Generating small AppKit documents and reading back the set-up lines of the generated class.

#include "GenerationTestSupport.h"

#include <string>
#include <string_view>
#include <vector>

namespace ondrix::test {

// The lines of the first file's setupUI body, without the body's own indentation.
std::vector<std::string> setupLines(const GeneratorResult& result);

// The setupUI lines that start with the prefix, in order.
std::vector<std::string> linesStartingWith(const std::vector<std::string>& lines, std::string_view prefix);

}  // namespace ondrix::test

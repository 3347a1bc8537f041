#pragma once
// Generating small AppKit documents and reading back the set-up lines of the generated class.

#include "OndrixKit/Generation/Generator/GeneratorFile.h"

#include <string>
#include <string_view>
#include <vector>

namespace ondrix::test {

// The files generated for a document of the runtime whose objects hold the body.
GeneratorResult generatedObjects(std::string_view runtime, std::string_view body);

// The lines of the first file's setupUI body, without the body's own indentation.
std::vector<std::string> setupLines(const GeneratorResult& result);

// The setupUI lines that start with the prefix, in order.
std::vector<std::string> linesStartingWith(const std::vector<std::string>& lines, std::string_view prefix);

}  // namespace ondrix::test

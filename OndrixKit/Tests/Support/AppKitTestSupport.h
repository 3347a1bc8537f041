#pragma once
// Reading back the set-up lines of classes generated from small AppKit documents (generatedObjects()
// makes them).

#include "Support/UIKitTestSupport.h"

#include <string>
#include <string_view>
#include <vector>

namespace ondrix::test {

// The lines of the first file's setupUI body, without the body's own indentation, so that lines
// inside an availability check keep theirs.
std::vector<std::string> setupLines(const GeneratorResult& result);

// The lines that start with the prefix, in order.
std::vector<std::string> linesStartingWith(const std::vector<std::string>& lines, std::string_view prefix);

}  // namespace ondrix::test

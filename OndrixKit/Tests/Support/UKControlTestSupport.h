#pragma once
// One generated UIKit object read back for the control and view tests: its set-up lines, the lines of
// its trait-change method, its whole text and the document's error messages.

#include "Support/UIKitTestSupport.h"

#include <string>
#include <string_view>
#include <vector>

namespace ondrix::test {

struct GeneratedObject {
    std::vector<std::string> setup;
    std::vector<std::string> traitChanges;
    std::vector<std::string> errors;
    std::string text;
    std::vector<std::string> lines;
};

// The single file of a document of the runtime whose "objects" hold the body; empty fields and a failed
// expectation when the document gives another number of files.
GeneratedObject generatedObject(std::string_view runtime, std::string_view objects);

// One object of a table of cases: its set-up lines and the document's error messages.
struct SetupCase {
    std::string objects;
    std::vector<std::string> setup;
    std::vector<std::string> errors = {};
};

void expectSetup(const SetupCase& c, std::string_view runtime = "iOS.CocoaTouch");

bool containsLine(const std::vector<std::string>& lines, std::string_view line);

// A black "color" child with the key; written "UIColor(white: 0, alpha: 1)".
std::string blackColor(std::string_view key);

}  // namespace ondrix::test

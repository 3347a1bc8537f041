#pragma once
// Faults in generated Swift that parse but do not compile against the SDK, found by reading the text.

#include <string>
#include <vector>

namespace ondrix::test {

// One line per fault: a bare "." case, a class inheriting from its own name, two stored properties of
// one class with one name, a stored property that redeclares a member of its superclass, "Any()",
// "NSFont" in a file that imports UIKit and a UIKit class in one that imports AppKit only.
std::vector<std::string> compileFaults(const std::string& swift);

}  // namespace ondrix::test

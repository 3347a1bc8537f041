#pragma once
// Faults in generated Swift that parse but do not compile against the SDK, found by reading the text.

#include <string>
#include <utility>
#include <vector>

namespace ondrix::test {

// One line per fault: a bare "." case, a class inheriting from its own name, two stored properties of
// one class with one name, a stored property that redeclares a member of its superclass (from the
// converter's own table), a keyword or an empty name, "NSCustomView" as a class, a named colour into a
// member that is not optional, "Any()", "NSFont" in a file that imports UIKit and a UIKit class in one
// that imports AppKit only.
std::vector<std::string> compileFaults(const std::string& swift);

// The files of one document put into one target (name, text): the faults of each file, and every class
// that two files declare.
std::vector<std::string> documentFaults(const std::vector<std::pair<std::string, std::string>>& files);

}  // namespace ondrix::test

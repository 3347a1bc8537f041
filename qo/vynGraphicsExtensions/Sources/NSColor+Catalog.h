#pragma once
// The system colour list and the descriptions of the platform's colour enumerations for logs.

#include "AppKit/NSColor.h"

#include <string>
#include <vector>

namespace qo {

// The thirteen system colours, from blue to mint; a new list on every call.
std::vector<NSColor::Ptr> systemColors();
NSColor::Ptr randomSystemColor();

// The case name; "Unknown", after reporting the value, for a value the enumeration does not have.
std::string description(NSColor::ColorType type);
std::string description(NSColorSpace::Model model);

const std::vector<NSColor::ColorType>& allColorTypes();
const std::vector<NSColorSpace::Model>& allColorSpaceModels();

}  // namespace qo

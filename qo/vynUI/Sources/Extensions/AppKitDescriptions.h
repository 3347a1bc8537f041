#pragma once
// Readable descriptions of AppKit enumerations and option sets for logs, by raw value. Single values read as
// their case name; option sets as the names of their members, sorted and joined by "; " inside "{" and "}".

#include "AppKit/Layout/NSLayoutConstraint.h"

#include <cstdint>
#include <string>

namespace qo {

// An unlisted event type or subtype reads "unknown" and is reported as a condition that should never happen.
std::string eventTypeDescription(unsigned long rawValue);
std::string eventSubtypeDescription(long rawValue);
std::string modifierFlagsDescription(std::uint64_t flags);
// Unlisted values read "Unknown".
std::string layoutAttributeDescription(NSLayoutConstraint::Attribute attribute);
std::string visualEffectMaterialDescription(long rawValue);
std::string visualEffectBlendingModeDescription(long rawValue);
std::string windowCollectionBehaviorDescription(std::uint64_t behavior);
// Always names "borderless", then the bits that are set.
std::string windowStyleMaskDescription(std::uint64_t mask);

}  // namespace qo

#pragma once
// Readable descriptions of AppKit enumerations and option sets for logs, by raw value. Single values read as
// their case name; option sets as the names of their members, sorted and joined by "; " inside "{" and "}".

#include "AppKit/Layout/NSLayoutConstraint.h"
#include "AppKit/NSApplicationOptions.h"
#include "Foundation/Mirror.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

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

// Unlisted values read "unknown".
std::string modalResponseDescription(long rawValue);
std::string popoverBehaviorDescription(long rawValue);
std::string stackViewDistributionDescription(long rawValue);
// Unlisted values read "Unknown".
std::string bezelStyleDescription(long rawValue);
std::string controlStateValueDescription(long rawValue);
std::string collectionElementCategoryDescription(long rawValue);
std::string tabViewControllerTabStyleDescription(long rawValue);
std::string userNotificationActivationTypeDescription(long rawValue);
// Unlisted values read "Unknown" after a failure report naming the value and this file.
std::string lineBreakModeDescription(long rawValue);
std::string progressIndicatorStyleDescription(long rawValue);
// Unlisted values read "unknown" after the value is reported as unknown.
std::string tableViewStyleDescription(long rawValue);

// One Boolean child per option bit 0 to 12, labelled with the option's name; higher bits do not appear.
Mirror presentationOptionsMirror(std::uint64_t options);

inline constexpr std::array<NSPopoverBehavior, 3> allPopoverBehaviors{
    NSPopoverBehavior::applicationDefined, NSPopoverBehavior::transient, NSPopoverBehavior::semitransient};
// The bezel styles' raw values as the style pickers list them: the classic thirteen, then the seven of the
// newer system again, then automatic. Some styles are listed twice.
std::vector<long> allBezelStyleRawValues();

}  // namespace qo

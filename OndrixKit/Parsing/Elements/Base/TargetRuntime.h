#pragma once
// The runtime a document declares in its "targetRuntime" attribute.

#include "OndrixKit/Parsing/Elements/Base/AttributeType.h"

#include <optional>
#include <string_view>

namespace ondrix {

enum class TargetRuntime { iOS, macOS, wOS, tvOS };

// "iOS.CocoaTouch", "MacOSX.Cocoa", "watchKit", "AppleTV".
std::string_view rawValue(TargetRuntime runtime);
// Exactly the four raw values, letter case included.
std::optional<TargetRuntime> targetRuntimeFromRawValue(std::string_view rawValue);
std::string_view osName(TargetRuntime runtime);
bool isAppKit(TargetRuntime runtime);
// watchKit counts as neither toolkit.
bool isUIKit(TargetRuntime runtime);

// The "targetRuntime" attribute.
AttributeType targetRuntimeAttributeKey();

}  // namespace ondrix

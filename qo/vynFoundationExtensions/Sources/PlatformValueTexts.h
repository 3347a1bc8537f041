#pragma once
// Readable texts of platform enumeration values, for logs.

#include "Foundation/NSKeyValueObserving.h"
#include "Foundation/NWPath.h"
#include "Foundation/UNAuthorizationStatus.h"
#include "Foundation/WKNavigationType.h"

#include <string>

namespace qo {

// "setting", "insertion", "removal", "replacement"; "Unknown" for other values.
std::string description(NSKeyValueChange change);
// "satisfied", "unsatisfied", "requiresConnection"; "unknown" for other values.
std::string description(NWPath::Status status);
// "notDetermined" … "ephemeral"; another value is reported as unknown through Assertion, then
// gives "unknown".
std::string description(UNAuthorizationStatus status);
// "linkActivated" … "formResubmitted", "other"; "unknown" for other values.
std::string description(WKNavigationType type);

}  // namespace qo

#pragma once
// Failures that the service models hand to their screens.
#include "OndrixApp/Failure.h"

#include "vynUIExtensions/Reporting/FailureReporting.h"

#include <string>

namespace ondrix {

// The error's own description; that of an error of no known type names it as unknown.
std::string describing(const Failure& failure);
// Logs and presents the failure through the receiver; a submission unsent for want of a service, which its model
// logged, is only presented.
void reportFailure(qo::FailureReporting& receiver, const Failure& failure);

}  // namespace ondrix

#pragma once
// Failures that the service models hand to their screens as exception pointers.
#include "vynUIExtensions/Reporting/FailureReporting.h"

#include <exception>
#include <string>

namespace ondrix {

// The error's own description; that of an error of no known type names it as unknown.
std::string describing(const std::exception_ptr& failure);
// Logs and presents the failure through the receiver.
void reportFailure(qo::FailureReporting& receiver, const std::exception_ptr& failure);

}  // namespace ondrix

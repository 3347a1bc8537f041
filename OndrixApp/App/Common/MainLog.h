#pragma once
// The application target's logger, "Main" at level verbose, made on first use.
#include "vynRuntime/Logger.h"

#include <exception>
#include <memory>

namespace ondrix {

const std::shared_ptr<qo::Logger>& mainLog();
// Writes the error to mainLog() at level error; "Unknown error" for one that is not a std::exception.
void logError(const std::exception_ptr& error);

}  // namespace ondrix

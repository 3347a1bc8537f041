#pragma once
// The application target's logger, "Main" at level verbose, made on first use.
#include "vynRuntime/Logger.h"

#include <memory>

namespace ondrix {

class Failure;

const std::shared_ptr<qo::Logger>& mainLog();
// Writes the failure's message to mainLog() at level error.
void logError(const Failure& failure);

}  // namespace ondrix

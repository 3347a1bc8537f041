#pragma once
// The application module's logger, "App" at level verbose, made on first use.
#include "vynRuntime/Logger.h"

#include <memory>

namespace ondrix {

const std::shared_ptr<qo::Logger>& appLog();

}  // namespace ondrix

#pragma once
// The application target's logger, "Main" at level verbose, made on first use.
#include "vynRuntime/Logger.h"

#include <memory>

namespace ondrix {

const std::shared_ptr<qo::Logger>& mainLog();

}  // namespace ondrix

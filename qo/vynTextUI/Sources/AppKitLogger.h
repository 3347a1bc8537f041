#pragma once

#include "vynRuntime/Logger.h"

namespace qo {

// The "appKit" logger of the text-view library, made on first use.
Logger& appKitLogger();

} // namespace qo

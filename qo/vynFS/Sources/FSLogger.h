#pragma once

#include "vynRuntime/Logger.h"

namespace qo {

// The "fs" logger of the file-system model, made on first use.
Logger& fsLogger();

} // namespace qo

#pragma once
// The logger of the view and window helpers.

#include "vynRuntime/Logger.h"

#include <memory>

namespace qo {

// "uiExtensions" at verbose level, made on first use.
const std::shared_ptr<Logger>& uiExtensionsLogger();

}  // namespace qo

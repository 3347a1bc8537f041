#pragma once
// The "appKit" logger of the source views, made on first use and shared by the whole process.

#include "vynRuntime/Logger.h"

#include <memory>

namespace qo {

const std::shared_ptr<Logger>& appKitLog();

}  // namespace qo

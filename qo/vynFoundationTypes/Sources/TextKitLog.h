#pragma once
// The "textKit" logger of the text model, made on first use and shared by the whole process.
#include "vynRuntime/Logger.h"

#include <memory>

namespace qo {

const std::shared_ptr<Logger>& textKitLog();

} // namespace qo

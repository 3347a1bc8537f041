#pragma once
// The tool stripe's logger: of the view category, at verbose level.

#include "vynRuntime/Logger.h"

#include <memory>

namespace qo {

const std::shared_ptr<Logger>& toolStripeLogger();

}  // namespace qo

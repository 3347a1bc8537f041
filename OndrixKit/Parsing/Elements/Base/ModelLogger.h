#pragma once
// Logging of recorded document problems through the "model" category.

#include "OndrixKit/Parsing/Elements/Base/OndrixError.h"

#include "vynRuntime/Logger.h"

#include <memory>
#include <string_view>

namespace ondrix {

// One error-level line with the error's description, placed at the given recording operation.
void logRecordedError(qo::Logger& logger, const OndrixError& error, std::string_view function, std::string_view file,
                      int line);

// A new logger of the "model" category at verbose level; callers keep one for the process.
std::shared_ptr<qo::Logger> makeModelLogger();

}  // namespace ondrix

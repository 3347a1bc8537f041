#pragma once
// Logging of recorded document problems through the "model" category.

#include "OndrixKit/Parsing/Elements/Base/OndrixError.h"

#include "vynRuntime/Logger.h"

#include <memory>
#include <string_view>
#include <vector>

namespace ondrix {

// One error-level line with the error's description, placed at the given recording operation.
void logRecordedError(qo::Logger& logger, const OndrixError& error, std::string_view function, std::string_view file,
                      int line);

// The loggers of the element base and of the property base, each made on first use with the "model"
// category at verbose level.
qo::Logger& elementLogger();
qo::Logger& propertyLogger();

// Appends the error to the list and logs it once.
void recordError(std::vector<OndrixError>& list, OndrixError error, qo::Logger& logger, std::string_view function,
                 std::string_view file, int line);

}  // namespace ondrix

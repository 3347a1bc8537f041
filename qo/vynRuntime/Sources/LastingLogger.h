#pragma once
// Module loggers that live for the whole process.

#include "vynRuntime/Logger.h"

#include <memory>
#include <string>

namespace qo {

// Makes a logger that is never destroyed, for a module's logger kept in a function-local static:
// objects torn down at exit can still log through it.
const std::shared_ptr<Logger>& createLastingLogger(std::string name, LogLevel level = LogLevel::verbose);
const std::shared_ptr<Logger>& createLastingLogger(LogCategory category, LogLevel level = LogLevel::verbose);

} // namespace qo

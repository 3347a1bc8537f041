/*
 * Keeps the logger in a function-local static, whose initialisation is thread-safe.
 */
#include "vynTextUI/AppKitLog.h"

namespace qo {

const std::shared_ptr<Logger>& appKitLog()
{
    static const std::shared_ptr<Logger> logger = Logger::create("appKit", LogLevel::verbose);
    return logger;
}

}  // namespace qo

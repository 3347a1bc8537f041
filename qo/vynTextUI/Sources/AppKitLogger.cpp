/*
 * Returns a reference to a logger that a function-local static owns.
 */
#include "vynTextUI/AppKitLogger.h"

namespace qo {

Logger& appKitLogger()
{
    static const std::shared_ptr<Logger> logger = Logger::create("appKit", LogLevel::verbose);
    return *logger;
}

} // namespace qo

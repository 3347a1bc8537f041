/*
 * Keeps one verbose-level logger in a function-local static, whose initialisation C++ makes
 * thread-safe.
 */
#include "vynFS/FSLogger.h"
#include "vynRuntime/LastingLogger.h"

namespace qo {

Logger& fsLogger()
{
    static const auto& logger = createLastingLogger("fs", LogLevel::verbose);
    return *logger;
}

} // namespace qo

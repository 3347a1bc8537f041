/*
 * Hands out one shared logger, created on the first call and reused afterwards.
 */
#include "vynUIExtensions/Common/UIExtensionsLog.h"
#include "vynRuntime/LastingLogger.h"

namespace qo {

const std::shared_ptr<Logger>& uiExtensionsLogger()
{
    static const auto& logger = createLastingLogger("uiExtensions", LogLevel::verbose);
    return logger;
}

}  // namespace qo

/*
 * Hands out one shared logger, created on the first call and reused by later ones.
 */
#include "vynUIReusable/AppKit/Custom/ToolStripe/ToolStripeLog.h"

#include "vynRuntime/LastingLogger.h"

namespace qo {

const std::shared_ptr<Logger>& toolStripeLogger()
{
    static const auto& logger = createLastingLogger(LogCategory::view, LogLevel::verbose);
    return logger;
}

}  // namespace qo

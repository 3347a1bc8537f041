#include "vynUIExtensions/Common/UIExtensionsLog.h"

namespace qo {

const std::shared_ptr<Logger>& uiExtensionsLogger()
{
    static const std::shared_ptr<Logger> logger = Logger::create("uiExtensions", LogLevel::verbose);
    return logger;
}

}  // namespace qo

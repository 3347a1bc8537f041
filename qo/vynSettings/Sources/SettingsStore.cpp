/*
 * Sets up NSUserDefaults on the first call, with concurrent first callers waiting for it, and
 * fetches the standard store anew each time, so a replaced store is picked up by the next call.
 */
#include "vynSettings/SettingsStore.h"

#include "vynRuntime/Logger.h"
#include "vynRuntime/RuntimeInfo.h"

#include <mutex>

namespace qo {

std::shared_ptr<NSUserDefaults> settingsStore()
{
    static std::once_flag configured;
    std::call_once(configured, [] {
        NSUserDefaults::setStandardInMemory(RuntimeInfo::isInMemoryStore());
        NSUserDefaults::setReporter([logger = Logger::create("Settings")](const std::string& message) {
            logger->error(message);
        });
    });
    return NSUserDefaults::standard();
}

} // namespace qo

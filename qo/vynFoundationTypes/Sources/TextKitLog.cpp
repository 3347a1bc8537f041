/*
 * A function-local static makes concurrent first calls create the logger just once.
 */
#include "vynFoundationTypes/TextKitLog.h"
#include "vynRuntime/LastingLogger.h"

namespace qo {

const std::shared_ptr<Logger>& textKitLog() {
  static const auto& logger = createLastingLogger("textKit", LogLevel::verbose);
  return logger;
}

} // namespace qo

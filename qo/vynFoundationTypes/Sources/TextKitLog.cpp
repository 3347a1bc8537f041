#include "vynFoundationTypes/TextKitLog.h"

namespace qo {

const std::shared_ptr<Logger>& textKitLog() {
  static const std::shared_ptr<Logger> logger = Logger::create("textKit", LogLevel::verbose);
  return logger;
}

} // namespace qo

#include "vynFS/FSLogger.h"

namespace qo {

Logger& fsLogger()
{
    static const auto logger = Logger::create("fs", LogLevel::verbose);
    return *logger;
}

} // namespace qo

#pragma once
// Generated code targets one of the developer tools' Swift language modes.

#include "vynDevTools/SwiftVersion.h"

namespace ondrix {

using qo::SwiftVersion;

}  // namespace ondrix

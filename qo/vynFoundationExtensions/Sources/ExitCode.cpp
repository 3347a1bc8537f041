/*
 * Ends the process through std::exit, which runs atexit handlers and static destructors first.
 */
#include "vynFoundationExtensions/ExitCode.h"

#include <cstdlib>

namespace qo {

void ExitCode::exit() const { std::exit(value_); }

void ExitCode::exit(bool success) { std::exit(success ? 0 : 1); }

}  // namespace qo

#pragma once
// UTF-8 checks over raw bytes, for texts read from the operating system.

#include <string>
#include <string_view>

namespace qo::utf8 {

bool isValid(std::string_view bytes);
// Each invalid sequence becomes U+FFFD.
std::string repaired(std::string_view bytes);

} // namespace qo::utf8

#pragma once
// The Swift language modes that the compiler is asked for and that generated code targets.

#include <optional>
#include <string>
#include <vector>

namespace qo {

// Raw values 0 to 2, in this order.
enum class SwiftVersion { v4_0_0, v4_2_0, v5_0_0 };

const std::vector<SwiftVersion>& allSwiftVersions();
std::optional<SwiftVersion> swiftVersionFromRawValue(int rawValue);
// "4", "4.2" or "5".
std::string argumentValue(SwiftVersion version);

} // namespace qo

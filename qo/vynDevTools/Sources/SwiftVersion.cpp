/*
 * Converts Swift language versions to and from raw integers and to the text given for each one.
 * The hard-coded range, the list and the switch must all change together with the enum.
 */
#include "vynDevTools/SwiftVersion.h"

namespace qo {

const std::vector<SwiftVersion>& allSwiftVersions()
{
    static const std::vector<SwiftVersion> versions{SwiftVersion::v4_0_0, SwiftVersion::v4_2_0, SwiftVersion::v5_0_0};
    return versions;
}

std::optional<SwiftVersion> swiftVersionFromRawValue(int rawValue)
{
    if (rawValue < 0 || rawValue > 2) return std::nullopt;
    return static_cast<SwiftVersion>(rawValue);
}

std::string argumentValue(SwiftVersion version)
{
    switch (version) {
    case SwiftVersion::v4_0_0: return "4";
    case SwiftVersion::v4_2_0: return "4.2";
    case SwiftVersion::v5_0_0: return "5";
    }
    return {};
}

} // namespace qo

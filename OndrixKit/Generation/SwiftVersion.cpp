/*
 * Maps Swift versions to their raw texts and back through one table, whose texts follow the order
 * of the enum's cases.
 */
#include "OndrixKit/Generation/SwiftVersion.h"

#include "OndrixKit/Parsing/Encoding/RawValueTable.h"

namespace ondrix {
namespace {
constexpr RawValueTable<SwiftVersion, 3> versions = {{"4", "4.2", "5"}};
}  // namespace

std::string_view rawValue(SwiftVersion version) { return versions.rawValue(version); }

std::optional<SwiftVersion> swiftVersionFromRawValue(std::string_view rawValue) { return versions.fromRawValue(rawValue); }

}  // namespace ondrix

/*
 * Answers questions about a runtime from one constant table whose rows pair the attribute text
 * with the OS name and the toolkit flags. Lookups by enumerator index the table directly, while
 * reading a raw value searches it row by row.
 */
#include "OndrixKit/Parsing/Elements/Base/TargetRuntime.h"

#include <array>

namespace ondrix {

namespace {

struct RuntimeRow {
    TargetRuntime runtime;
    std::string_view rawValue;
    std::string_view osName;
    bool isAppKit;
    bool isUIKit;
};

// Rows must stay in the declaration order of TargetRuntime, because rowOf uses the enumerator's
// value as the index: wOS is 2 and so reaches the "watchKit" row.
constexpr std::array<RuntimeRow, 4> runtimeRows{{
    {TargetRuntime::iOS, "iOS.CocoaTouch", "iOS", false, true},
    {TargetRuntime::macOS, "MacOSX.Cocoa", "MacOS", true, false},
    {TargetRuntime::wOS, "watchKit", "watchOS", false, false},
    {TargetRuntime::tvOS, "AppleTV", "tvOS", false, true},
}};

const RuntimeRow& rowOf(TargetRuntime runtime)
{
    return runtimeRows[static_cast<std::size_t>(runtime)];
}

}  // namespace

std::string_view rawValue(TargetRuntime runtime) { return rowOf(runtime).rawValue; }
std::string_view osName(TargetRuntime runtime) { return rowOf(runtime).osName; }
bool isAppKit(TargetRuntime runtime) { return rowOf(runtime).isAppKit; }
bool isUIKit(TargetRuntime runtime) { return rowOf(runtime).isUIKit; }

std::optional<TargetRuntime> targetRuntimeFromRawValue(std::string_view text)
{
    for (const auto& row : runtimeRows) {
        if (row.rawValue == text)
            return row.runtime;
    }
    return std::nullopt;
}

AttributeType targetRuntimeAttributeKey() { return AttributeType("targetRuntime"); }

}  // namespace ondrix

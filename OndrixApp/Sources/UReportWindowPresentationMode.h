#pragma once
// How the report window is presented; the raw value is the case name.
#include <optional>
#include <string_view>

namespace ondrix {

enum class UReportWindowPresentationMode { none, appModal, windowSheet };

std::string_view rawValue(UReportWindowPresentationMode mode);
std::optional<UReportWindowPresentationMode> uReportWindowPresentationModeFromRawValue(std::string_view text);

}  // namespace ondrix

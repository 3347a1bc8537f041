#pragma once
// The font families the application asks for by name.

#include <optional>
#include <string_view>

namespace qo {

enum class FontFamily { openSans, menlo };

// "Open Sans" and "Menlo".
std::string_view rawValue(FontFamily family);
// The family whose raw value is exactly the text (case matters), or none.
std::optional<FontFamily> fontFamilyFromRawValue(std::string_view rawValue);

}  // namespace qo

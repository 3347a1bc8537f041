#pragma once
// What this library reads of the main bundle.

#include <optional>
#include <string>

namespace qo {

std::optional<std::string> mainBundleIdentifier();
// A text value of the main bundle's information dictionary.
std::optional<std::string> mainBundleInfoText(const std::string& key);

} // namespace qo

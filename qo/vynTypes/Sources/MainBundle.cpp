/*
 * Answers none for the bundle identifier and for an information text under any key.
 */
#include "vynTypes/MainBundle.h"

namespace qo {

std::optional<std::string> mainBundleIdentifier()
{
    return std::nullopt;
}

std::optional<std::string> mainBundleInfoText(const std::string&)
{
    return std::nullopt;
}

} // namespace qo

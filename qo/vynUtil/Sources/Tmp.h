#pragma once
// Temporary locations and unique names; nothing is created on disk.

#include <optional>
#include <string>

namespace qo {

class Tmp {
public:
    // The platform's temporary folder, at every call.
    static std::string directoryPath();
    static std::string uniqueString();
    // "prefix-" (when given), a unique text, "-suffix" (when given), in the temporary folder.
    static std::string path(const std::optional<std::string>& prefix = std::nullopt,
                            const std::optional<std::string>& suffix = std::nullopt);
};

} // namespace qo

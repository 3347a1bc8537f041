#pragma once
// The application's main string table as seen by the document model: a replaceable lookup that falls
// back to the key when the table has no entry.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ondrix {

class LocalizedStringTable {
public:
    using Lookup = std::function<std::optional<std::string>(std::string_view key, std::string_view comment)>;

    // Installs the lookup of the running application; an empty one restores the key fallback.
    static void setLookup(Lookup lookup);

    // The table's text for the key, or the key itself.
    static std::string localizedString(std::string_view key, std::string_view comment);
    // The localized text with its "%@" slots filled in order; slots beyond the arguments stay as written.
    static std::string localizedFormat(std::string_view key, std::string_view comment,
                                       const std::vector<std::string>& arguments);
};

}  // namespace ondrix

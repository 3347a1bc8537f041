/*
 * Maps log categories to their names and back through one table, and makes the module's shared
 * log.
 */
#include "vynAppScaffold/AppLogCategory.h"

#include <array>

namespace qo {

namespace {

// Indexed by the enum's value, so the order must match AppLogCategory: "db" at 2 is
// AppLogCategory::db.
constexpr std::array<std::string_view, 14> categoryNames = {
    "service", "helper", "db", "net", "view", "core", "media", "processing", "io", "test", "app", "controller",
    "animation", "events"};

}  // namespace

// A value outside the table makes at throw std::out_of_range.
std::string_view logCategoryName(AppLogCategory category) { return categoryNames.at(std::size_t(category)); }

std::optional<AppLogCategory> appLogCategoryFromRawValue(std::string_view text)
{
    for (std::size_t i = 0; i < categoryNames.size(); ++i)
        if (categoryNames[i] == text) return AppLogCategory(i);
    return std::nullopt;
}

Log<AppLogCategory>& appScaffoldLog()
{
    // Never destroyed, so objects torn down at exit can still log.
    static auto* log = new Log<AppLogCategory>("qo-app-scaffold");
    return *log;
}

}  // namespace qo

#pragma once
// The log categories of the application scaffold and the module's log facade.

#include "vynFoundationLogging/Log.h"

#include <optional>
#include <string_view>

namespace qo {

enum class AppLogCategory {
    service, helper, db, net, view, core, media, processing, io, test, app, controller, animation, events
};

// The case name.
std::string_view logCategoryName(AppLogCategory category);
// The case of exactly that name; none for any other text.
std::optional<AppLogCategory> appLogCategoryFromRawValue(std::string_view text);

// The facade of the subsystem "qo-app-scaffold", made on first use.
Log<AppLogCategory>& appScaffoldLog();

}  // namespace qo

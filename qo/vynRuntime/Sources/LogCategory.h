/*
 * Defines the fixed set of categories and a list for iterating over them.
 */
#pragma once
// Ready-made logger names.

#include <array>
#include <string_view>

namespace qo {

enum class LogCategory { view, controller, animation, io, net, db, extension, window, test, model };

// Kept by hand in enumeration order. A new category needs an entry here, a larger size and a case
// in rawValue; a larger size alone would add a second view.
inline constexpr std::array<LogCategory, 10> allLogCategories = {
    LogCategory::view, LogCategory::controller, LogCategory::animation, LogCategory::io,   LogCategory::net,
    LogCategory::db,   LogCategory::extension,  LogCategory::window,    LogCategory::test, LogCategory::model};

// The case name.
std::string_view rawValue(LogCategory category);

} // namespace qo

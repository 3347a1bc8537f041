/*
 * Maps each category to its name as a view of a string literal, which stays valid for the whole
 * run.
 */
#include "vynRuntime/LogCategory.h"

namespace qo {

std::string_view rawValue(LogCategory category)
{
    switch (category) {
    case LogCategory::view: return "view";
    case LogCategory::controller: return "controller";
    case LogCategory::animation: return "animation";
    case LogCategory::io: return "io";
    case LogCategory::net: return "net";
    case LogCategory::db: return "db";
    case LogCategory::extension: return "extension";
    case LogCategory::window: return "window";
    case LogCategory::test: return "test";
    case LogCategory::model: return "model";
    }
    // Reached only by a value cast from outside the enumeration. Having no default case lets
    // compilers warn when a new category is not handled.
    return {};
}

} // namespace qo

/*
 * Filters a group's statements by error state and checks its conditions; units with errors are
 * dropped one by one, while a single blank condition rules out the whole group.
 */
#include "OndrixKit/Parsing/Encoding/Context/StatementsGroup.h"

#include <algorithm>

namespace ondrix {

std::vector<CodeUnitPtr> StatementsGroup::statementsWithoutErrors() const {
    std::vector<CodeUnitPtr> result;
    for (const auto& unit : statements_) {
        if (!unit->hasErrors()) result.push_back(unit);
    }
    return result;
}

bool StatementsGroup::isEmpty() const {
    // Also true for a group that holds no units.
    return std::all_of(statements_.begin(), statements_.end(), [](const auto& unit) { return unit->hasErrors(); });
}

bool StatementsGroup::hasUsableConditions() const {
    return std::none_of(conditions_.begin(), conditions_.end(), [](const auto& condition) {
        return condition.string().find_first_not_of(" \t\r\n") == std::string::npos;
    });
}

}  // namespace ondrix

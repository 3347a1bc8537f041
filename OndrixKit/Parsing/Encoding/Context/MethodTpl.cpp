/*
 * Collects the contents of a generated method in three parts, top, grouped and bottom, and filters
 * out what cannot be written. Adding skips only an empty unit list; the filtering happens when the
 * encodable lists or isEmpty are asked for, so the stored lists stay whole.
 */
#include "OndrixKit/Parsing/Encoding/Context/MethodTpl.h"

#include <algorithm>

namespace ondrix {
namespace {

bool isUsable(const CodeUnitPtr& unit) { return !unit->hasErrors(); }

bool isUsable(const StatementsGroup& group) { return !group.isEmpty() && group.hasUsableConditions(); }

std::vector<CodeUnitPtr> withoutErrors(const std::vector<CodeUnitPtr>& units) {
    std::vector<CodeUnitPtr> result;
    result.reserve(units.size());
    for (const auto& unit : units) {
        if (isUsable(unit)) result.push_back(unit);
    }
    return result;
}

}  // namespace

void MethodTpl::addStatements(const std::vector<StatementsGroup>& groups) {
    statements_.insert(statements_.end(), groups.begin(), groups.end());
}

void MethodTpl::addStatements(std::vector<CodeUnitPtr> units) {
    if (units.empty()) return;
    // The whole list becomes one group, whereas the other overload keeps its groups as they come.
    statements_.emplace_back(std::move(units));
}

std::vector<CodeUnitPtr> MethodTpl::encodableStatementsTop() const { return withoutErrors(statementsTop_); }

std::vector<CodeUnitPtr> MethodTpl::encodableStatementsBottom() const { return withoutErrors(statementsBottom_); }

std::vector<StatementsGroup> MethodTpl::encodableStatements() const {
    std::vector<StatementsGroup> result;
    for (const auto& group : statements_) {
        if (isUsable(group)) result.push_back(group);
    }
    return result;
}

// As the encodable lists would tell, without making them.
bool MethodTpl::isEmpty() const {
    // The generic parameter lets overload resolution pick the unit or the group test, the same
    // ones the encodable lists use. A different test here could call a method empty that still has
    // something to write.
    const auto usable = [](const auto& each) { return isUsable(each); };
    return std::none_of(statementsTop_.begin(), statementsTop_.end(), usable) &&
           std::none_of(statements_.begin(), statements_.end(), usable) &&
           std::none_of(statementsBottom_.begin(), statementsBottom_.end(), usable);
}

}  // namespace ondrix

/*
 * Collects a method's statements and filters them on reading, so that what cannot be written is
 * left out. Top and bottom units are dropped one by one, while a middle group is kept or left out
 * whole. The filters work on copies, so the stored statements stay as they were added.
 */
#include "OndrixKit/Generation/Context/MethodTpl.h"

namespace ondrix {
namespace {

std::vector<CodeUnitPtr> withoutErrors(const std::vector<CodeUnitPtr>& units) {
    return StatementsGroup(units).statementsWithoutErrors();
}

}  // namespace

void MethodTpl::addStatements(const std::vector<StatementsGroup>& groups) {
    statements_.insert(statements_.end(), groups.begin(), groups.end());
}

void MethodTpl::addStatements(std::vector<CodeUnitPtr> units) {
    // An empty list makes no group here; the overload above appends empty groups too, which
    // encodableStatements() skips.
    if (units.empty()) return;
    statements_.emplace_back(std::move(units));
}

std::vector<CodeUnitPtr> MethodTpl::encodableStatementsTop() const { return withoutErrors(statementsTop_); }

std::vector<CodeUnitPtr> MethodTpl::encodableStatementsBottom() const { return withoutErrors(statementsBottom_); }

std::vector<StatementsGroup> MethodTpl::encodableStatements() const {
    std::vector<StatementsGroup> result;
    for (const auto& group : statements_) {
        if (!group.isEmpty() && group.hasUsableConditions()) result.push_back(group);
    }
    return result;
}

bool MethodTpl::isEmpty() const {
    return encodableStatementsTop().empty() && encodableStatements().empty() && encodableStatementsBottom().empty();
}

}  // namespace ondrix

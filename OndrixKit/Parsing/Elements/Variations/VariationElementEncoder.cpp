/*
 * Puts a variation's own conditions in front of those of every statement group the base encoder
 * returns. The result is empty if the variation has no conditions.
 */
#include "OndrixKit/Parsing/Elements/Variations/VariationElementEncoder.h"

#include "OndrixKit/Parsing/Elements/Variations/VariationElement.h"
#include "OndrixKit/Parsing/Encoding/Context/StatementsGroup.h"

namespace ondrix {

VariationElementEncoder::VariationElementEncoder(std::shared_ptr<VariationElement> element, GeneratorContext& context)
    : ElementEncoder(std::move(element), context)
{
}

std::vector<StatementsGroup> VariationElementEncoder::statementGroups()
{
    const auto conditions = Variation::groupConditions(elementAs<VariationElement>()->variations());
    if (conditions.empty())
        return {};
    std::vector<StatementsGroup> groups;
    for (const auto& group : ElementEncoder::statementGroups()) {
        // Copied afresh for each group, so one group's conditions do not leak into the next: with
        // conditions {A} and groups under {} and {B}, the results are {A} and {A, B}.
        auto groupConditions = conditions;
        groupConditions.insert(groupConditions.end(), group.conditions().begin(), group.conditions().end());
        groups.emplace_back(group.statements(), std::move(groupConditions));
    }
    return groups;
}

}  // namespace ondrix

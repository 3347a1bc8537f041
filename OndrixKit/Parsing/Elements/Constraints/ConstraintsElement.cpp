/*
 * Collects the constraint children of one tag in the order they are handed in. The emptiness check
 * and the alias list both go through constraintsWithoutPlaceholders, so a change to that filter
 * reaches them as well.
 */
#include "OndrixKit/Parsing/Elements/Constraints/ConstraintsElement.h"

#include "OndrixKit/Parsing/Elements/Constraints/ConstraintElement.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"

namespace ondrix {

std::vector<std::shared_ptr<ConstraintElement>> ConstraintsElement::constraintsWithoutPlaceholders() const
{
    std::vector<std::shared_ptr<ConstraintElement>> result;
    for (const auto& constraint : constraints_) {
        const auto& placeholder = constraint->placeholder();
        // A constraint without the placeholder attribute stays in; only one whose value reads true
        // is left out.
        if (!placeholder || !placeholder->boolValue())
            result.push_back(constraint);
    }
    return result;
}

bool ConstraintsElement::hasConstraintsWithoutPlaceholders() const
{
    return !constraintsWithoutPlaceholders().empty();
}

std::vector<TypeAlias> ConstraintsElement::aliases() const
{
    std::vector<TypeAlias> result;
    for (const auto& constraint : constraintsWithoutPlaceholders()) {
        const auto own = constraint->aliases();
        result.insert(result.end(), own.begin(), own.end());
    }
    return result;
}

std::shared_ptr<Element> ConstraintsElement::elementForNode(const NodeRef& node)
{
    // Other tags get no element and leave the list untouched.
    if (node->tag().name() != "constraint")
        return nullptr;
    auto constraint = makeElement<ConstraintElement>(node, context());
    // List and caller share one object, so what is later parsed into it shows up here.
    constraints_.push_back(constraint);
    return constraint;
}

}  // namespace ondrix

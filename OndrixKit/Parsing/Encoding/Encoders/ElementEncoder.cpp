/*
 * Turns an element and its children into statements and constructors. encode() hands them to the
 * shared generator context, while statementGroups() returns the property statements as groups and
 * adds no extra statements or constructors. Both prepare the variable first, recurse into the
 * encodable children, and then qualify the element's own units, so a child's code comes before its
 * parent's.
 */
#include "OndrixKit/Parsing/Encoding/Encoders/ElementEncoder.h"

#include "OndrixKit/Parsing/Elements/Base/Element.h"
#include "OndrixKit/Parsing/Encoding/Constructors/ConstructorType.h"
#include "OndrixKit/Parsing/Encoding/Context/GeneratorContext.h"
#include "OndrixKit/Parsing/Encoding/Context/StatementsGroup.h"
#include "OndrixKit/Parsing/Properties/Base/Property.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyEncoder.h"

namespace ondrix {

namespace {

void append(std::vector<CodeUnitPtr>& units, std::vector<CodeUnitPtr> more)
{
    units.insert(units.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

}  // namespace

ElementEncoder::ElementEncoder(std::shared_ptr<Element> element, GeneratorContext& context)
    : element_(std::move(element)), context_(context)
{
}

void ElementEncoder::encode()
{
    // Leaving here also skips the element's children, since the recursion starts below.
    if (!element_->traits().contains(ElementTraits::isEncodableElement))
        return;
    // Must run before the qualification below, which reads the variable's expression.
    element_->prepareVariable();
    for (const auto& child : element_->encodableElements())
        child->makeElementEncoder(context_)->encode();

    auto statements = qualifiedStatements(propertyStatements());
    append(statements, qualifiedStatements(extraStatements()));
    context_.addStatements(std::move(statements));
    context_.addConstructors(constructors());
}

std::vector<StatementsGroup> ElementEncoder::statementGroups()
{
    element_->prepareVariable();
    std::vector<StatementsGroup> groups;
    for (const auto& child : element_->encodableElements()) {
        for (auto& group : child->makeElementEncoder(context_)->statementGroups())
            groups.push_back(std::move(group));
    }
    // An element without property statements adds no group, though its children's groups are kept.
    if (auto statements = propertyStatements(); !statements.empty())
        groups.emplace_back(qualifiedStatements(std::move(statements)), std::vector<SourceCode>{});
    return groups;
}

std::vector<CodeUnitPtr> ElementEncoder::extraStatements()
{
    return {};
}

std::vector<std::shared_ptr<ConstructorType>> ElementEncoder::constructors()
{
    return {};
}

std::vector<CodeUnitPtr> ElementEncoder::propertyStatements()
{
    const auto& settings = context_.settings();
    std::vector<CodeUnitPtr> sorted;
    for (const auto& property : element_->encodableProperties())
        append(sorted, property->codeUnits(settings));
    // Units of property elements join the same list, so they are sorted among the element's own
    // and later qualified with its variable.
    for (const auto& child : element_->encodablePropertyElements())
        append(sorted, child->makeEncoder(settings)->encodeUnits());
    append(sorted, element_->additionalCodeUnits());
    sortCodeUnits(sorted);

    // Leading and transient units are joined after the sort, which would otherwise move them from
    // the start and end.
    auto units = element_->leadingCodeUnits();
    append(units, std::move(sorted));
    for (const auto& cell : element_->transientElements())
        append(units, cell->makeEncoder(settings)->encodeUnits());
    return units;
}

std::vector<CodeUnitPtr> ElementEncoder::qualifiedStatements(std::vector<CodeUnitPtr> units) const
{
    // Statements of the root run inside the generated class itself and need no prefix.
    if (element_->traits().contains(ElementTraits::isRoot))
        return units;
    const auto prefix = element_->variableExpression();
    for (auto& unit : units)
        unit = CodeUnit::prepended(std::move(unit), prefix);
    return units;
}

}  // namespace ondrix

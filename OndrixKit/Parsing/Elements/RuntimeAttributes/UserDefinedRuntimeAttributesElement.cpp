/*
 * Collects the runtime attributes listed under one owner and adds their statements to the
 * generator context. Parsing stores the entries in document order; the encoder then asks each for
 * its code, flags those with errors, sorts the statements by text and puts the owner's variable
 * expression in front. make() links the list to its owner, and the encoder relies on that link for
 * the prefix.
 */
#include "OndrixKit/Parsing/Elements/RuntimeAttributes/UserDefinedRuntimeAttributesElement.h"

#include "OndrixKit/Generation/Context/GeneratorContext.h"
#include "OndrixKit/Parsing/Elements/RuntimeAttributes/UserDefinedRuntimeAttributeElement.h"

#include <algorithm>

namespace ondrix {

std::shared_ptr<UserDefinedRuntimeAttributesElement> UserDefinedRuntimeAttributesElement::make(const NodeRef& node,
                                                                                                Element& owner)
{
    auto list = makeElement<UserDefinedRuntimeAttributesElement>(node, owner.context());
    // shared_from_this() requires that a shared_ptr already holds the owner, so make() must not be
    // called from the owner's constructor.
    list->setOwner(owner.shared_from_this());
    return list;
}

std::shared_ptr<Element> UserDefinedRuntimeAttributesElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() != "userDefinedRuntimeAttribute")
        return nullptr;
    auto entry = makeElement<UserDefinedRuntimeAttributeElement>(node, context());
    // The typed list spares the encoder a search through the children.
    runtimeAttributes_.push_back(entry);
    return entry;
}

std::shared_ptr<ElementEncoderType> UserDefinedRuntimeAttributesElement::makeElementEncoder(GeneratorContext& context)
{
    return std::make_shared<UserDefinedRuntimeAttributesElementEncoder>(
        std::static_pointer_cast<UserDefinedRuntimeAttributesElement>(shared_from_this()), context);
}

UserDefinedRuntimeAttributesElementEncoder::UserDefinedRuntimeAttributesElementEncoder(
    std::shared_ptr<UserDefinedRuntimeAttributesElement> element, GeneratorContext& context)
    : ElementEncoder(std::move(element), context)
{
}

void UserDefinedRuntimeAttributesElementEncoder::encode()
{
    ElementEncoder::encode();
    const auto list = elementAs<UserDefinedRuntimeAttributesElement>();
    std::vector<SourceIdentityPtr> identities;
    for (const auto& entry : list->runtimeAttributes()) {
        // Entries are not prepared as encodable children are; a regeneration must not repeat their errors.
        entry->encodingErrors().clear();
        auto identity = SourceIdentity::make(entry->nodeID(), entry->statementCode(context().settings()));
        // Must follow statementCode(), which records the encoding errors that this flag reads.
        // Errors of nested properties and elements count as well.
        identity->setHasErrors(!entry->recursiveAllProcessingErrors().empty() ||
                               !entry->recursiveAllEncodingErrors().empty());
        identities.push_back(std::move(identity));
    }
    if (identities.empty())
        return;
    // Output order depends on the code and not on the document; entries with equal code keep their
    // document order.
    std::stable_sort(identities.begin(), identities.end(), [](const auto& a, const auto& b) {
        return textLess(a->code().string(), b->code().string());
    });

    // Empty when the owner is the generated class.
    const auto owner = list->owner();
    // A list without an owner falls back to its own expression.
    const auto prefix = owner ? owner->variableExpression() : list->variableExpression();
    std::vector<CodeUnitPtr> units;
    for (const auto& identity : identities) {
        auto unit = std::make_shared<CodeUnit>(identity);
        // With an empty prefix the statement stands alone as a bare setValue call.
        units.push_back(prefix.isEmpty() ? unit : unit->prepending(prefix));
    }
    context().addStatements(std::move(units));
}

}  // namespace ondrix

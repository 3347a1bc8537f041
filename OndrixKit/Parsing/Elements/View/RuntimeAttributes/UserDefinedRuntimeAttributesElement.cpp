#include "OndrixKit/Parsing/Elements/View/RuntimeAttributes/UserDefinedRuntimeAttributesElement.h"

#include "OndrixKit/Parsing/Elements/Base/ModelCast.h"
#include "OndrixKit/Parsing/Elements/View/RuntimeAttributes/UserDefinedRuntimeAttributeElement.h"
#include "OndrixKit/Parsing/Encoding/Context/GeneratorContext.h"

#include "OndrixKit/Parsing/Elements/Base/SwiftNames.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"
#include "OndrixKit/Parsing/Properties/Base/AttributeProperty.h"
#include "vynFoundationExtensions/StringExtensions.h"

#include <algorithm>

namespace ondrix {

namespace {

constexpr std::string_view listFile = "OndrixKit/Parsing/Elements/View/RuntimeAttributes/UserDefinedRuntimeAttributesElement";

// The framework class that answers the owner's key-value writes where that is not the document's custom
// class: the class of its own that a custom class becomes in generated code derives from the framework
// class, and so does an object made as its framework class inside its own class. None where the custom
// class answers them, and where the framework class's members are not known.
std::optional<std::string> classAnsweringInsteadOfCustom(const Element& owner, bool isGeneratedClass)
{
    const auto* object = modelCast<const ObjectElement>(&owner);
    if (!object || !object->customClassName() || !(isGeneratedClass || object->isMadeAsFrameworkClass()))
        return std::nullopt;
    const auto runtime = object->context()->runtime();
    const auto& frameworkClass = object->superClass();
    if (!inheritsFrom(runtime, frameworkClass, "NSObject"))
        return std::nullopt;
    return frameworkClass;
}

// Whether the framework class has the first key of the path: a member it is known to have (under its
// Swift name or the Objective-C name of a Boolean's getter, "hidden" for "isHidden"), "self", or one of
// the accessibility keys every object answers.
bool answersKeyPath(TargetRuntime runtime, const std::string& frameworkClass, const std::string& keyPath)
{
    const auto key = keyPath.substr(0, keyPath.find('.'));
    return key == "self" || key.starts_with("accessibility") || isInheritedMember(runtime, frameworkClass, key) ||
           isInheritedMember(runtime, frameworkClass, "is" + qo::uppercasingFirstLetter(key));
}

}  // namespace

std::shared_ptr<UserDefinedRuntimeAttributesElement> UserDefinedRuntimeAttributesElement::make(const NodeRef& node,
                                                                                                Element& owner)
{
    auto list = makeElement<UserDefinedRuntimeAttributesElement>(node, owner.context());
    list->setOwner(owner.shared_from_this());
    return list;
}

std::shared_ptr<Element> UserDefinedRuntimeAttributesElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() != "userDefinedRuntimeAttribute")
        return nullptr;
    auto entry = makeElement<UserDefinedRuntimeAttributeElement>(node, context());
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
    const auto owner = list->owner();
    // A key the custom class has and its framework class lacks would raise on the generated object: the
    // write is reported and left out.
    const auto answering =
        owner ? classAnsweringInsteadOfCustom(*owner, owner->traits().contains(ElementTraits::isRoot)) : std::nullopt;
    std::vector<SourceIdentityPtr> identities;
    for (const auto& entry : list->runtimeAttributes()) {
        // Entries are not prepared as encodable children are; a regeneration must not repeat their errors.
        entry->clearEncodingErrors();
        auto identity = SourceIdentity::make(entry->nodeID(), entry->statementCode(context().settings()));
        if (answering && entry->keyPath() &&
            !answersKeyPath(owner->context()->runtime(), *answering, entry->keyPath()->value()))
            entry->addEncodingError(OndrixError::Kind::MissedKey{*answering, entry->keyPath()->value()},
                                    std::string(listFile), 80);
        identity->setHasErrors(!entry->recursiveAllProcessingErrors().empty() ||
                               !entry->recursiveAllEncodingErrors().empty());
        identities.push_back(std::move(identity));
    }
    if (identities.empty())
        return;
    std::stable_sort(identities.begin(), identities.end(), [](const auto& a, const auto& b) {
        return textLess(a->code().string(), b->code().string());
    });

    // Empty when the owner is the generated class.
    const auto prefix = owner ? owner->variableExpression() : list->variableExpression();
    std::vector<CodeUnitPtr> units;
    for (const auto& identity : identities) {
        auto unit = std::make_shared<CodeUnit>(identity);
        units.push_back(prefix.isEmpty() ? unit : unit->prepending(prefix));
    }
    context().addStatements(std::move(units));
}

}  // namespace ondrix

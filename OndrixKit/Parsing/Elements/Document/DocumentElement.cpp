#include "OndrixKit/Parsing/Elements/Document/DocumentElement.h"

#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Properties/Base/AttributeProperty.h"

#include <array>

namespace ondrix {

namespace {

constexpr std::string_view entryFile = "OndrixKit/Parsing/Elements/Document/DocumentElement";

// Attributes read and kept, never emitted.
constexpr std::array<std::string_view, 14> keptAttributes{
    "toolsVersion",  "propertyAccessControl", "colorMatched",        "version",
    "launchScreen",  "useAutolayout",         "useTraitCollections", "type",
    "useSafeAreas",  "initialViewController", "systemVersion",       "customObjectInstantitationMethod",
    "targetRuntime", "promptedForUpgradeToXcode5"};

OndrixError entryError(std::string nodeID, OndrixError::Kind kind, int line)
{
    return OndrixError("DocumentElement", std::move(nodeID), std::nullopt, std::move(kind), std::string(entryFile),
                       line);
}

}  // namespace

DocumentElement::DocumentElement(NodeRef node, ContextRef context)
    : EncodableElement(std::move(node), std::move(context))
{
}

DocumentElement::~DocumentElement()
{
    context()->removeAllElements();
}

std::shared_ptr<DocumentElement> DocumentElement::make(const std::shared_ptr<qo::Node>& root)
{
    auto tag = std::dynamic_pointer_cast<qo::TagNode>(root);
    if (!tag)
        throw entryError("", OndrixError::Kind::UnexpectedRootNodeType{}, 25);
    if (tag->tag().name() != "document")
        throw entryError(tag->nodeID(), OndrixError::Kind::UnexpectedNode{tag, qo::TagType("document")}, 29);

    const std::string runtimeText =
        tag->attributes().value(targetRuntimeAttributeKey().attributeName()).value_or(std::string());
    const auto runtime =
        runtimeText == "iOS.CocoaTouch.iPad" ? TargetRuntime::iOS : targetRuntimeFromRawValue(runtimeText);
    if (!runtime)
        throw entryError(tag->nodeID(), OndrixError::Kind::UnableToInitialize{"TargetRuntime", runtimeText}, 33);

    return makeElement<DocumentElement>(tag, std::make_shared<DocumentContext>(*runtime));
}

std::shared_ptr<DocumentElement> DocumentElement::makeEmpty()
{
    return makeElement<DocumentElement>(std::make_shared<qo::TagNode>(),
                                        std::make_shared<DocumentContext>(TargetRuntime::iOS));
}

TargetRuntime DocumentElement::runtime() const
{
    return context()->runtime();
}

std::shared_ptr<Property> DocumentElement::propertyForAttribute(const AttributeType& attribute,
                                                                const std::string& value)
{
    for (std::string_view kept : keptAttributes) {
        if (attribute.attributeName() == kept)
            return std::make_shared<NonEncodableAttributeProperty>(*this, value, attribute);
    }
    return nullptr;
}

std::shared_ptr<Property> DocumentElement::propertyForKeyedNode(const NodeRef&, const std::string&)
{
    return nullptr;
}

std::shared_ptr<Element> DocumentElement::elementForNode(const NodeRef&)
{
    return nullptr;
}

}  // namespace ondrix

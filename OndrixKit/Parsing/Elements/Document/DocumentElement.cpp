#include "OndrixKit/Parsing/Elements/Document/DocumentElement.h"

#include "OndrixKit/Parsing/Elements/Base/NonEncodableElement.h"
#include "OndrixKit/Parsing/Elements/Controls/Cells/CellElement.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Elements/Objects/ObjectsElement.h"
#include "OndrixKit/Parsing/Elements/View/ViewElement.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/Generic/GenericControllerElement.h"
#include "OndrixKit/Parsing/Elements/Windows/AKWindowElement.h"
#include "OndrixKit/Parsing/Properties/Base/AttributeProperty.h"
#include "OndrixKit/Parsing/Properties/Color/ColorProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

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

// Children read as plain non-encodable elements until their own classes come: the scenes container and
// the document's metadata.
constexpr std::array<std::string_view, 8> keptChildren{
    "scenes",    "simulatedMetricsContainer", "device",      "dependencies",
    "resources", "designables",               "customFonts", "inferredMetricsTieBreakers"};

template <class T>
std::vector<std::shared_ptr<T>> listOfObjects(const std::shared_ptr<ObjectsElement>& objects,
                                              const std::vector<std::shared_ptr<T>>& (ObjectsElement::*list)() const)
{
    return objects ? ((*objects).*list)() : std::vector<std::shared_ptr<T>>();
}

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

std::vector<std::shared_ptr<ViewElement>> DocumentElement::views() const
{
    return listOfObjects(objects_, &ObjectsElement::views);
}

std::vector<std::shared_ptr<AKWindowElement>> DocumentElement::windows() const
{
    return listOfObjects(objects_, &ObjectsElement::windows);
}

std::vector<std::shared_ptr<CellElement>> DocumentElement::cells() const
{
    return listOfObjects(objects_, &ObjectsElement::cells);
}

std::vector<std::shared_ptr<GenericControllerElement>> DocumentElement::viewControllers() const
{
    return listOfObjects(objects_, &ObjectsElement::viewControllers);
}

std::shared_ptr<Property> DocumentElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    if (node->tag().name() != "color" || key != "tintColor")
        return nullptr;
    // Read, never emitted.
    auto tint = makeProperty<ColorProperty>(*this, node, key);
    clearTrait(*tint, PropertyTraits::isEncodableProperty);
    return tint;
}

std::shared_ptr<Element> DocumentElement::elementForNode(const NodeRef& node)
{
    const std::string& tag = node->tag().name();
    if (tag == "objects") {
        objects_ = makeElement<ObjectsElement>(node, context());
        return objects_;
    }
    for (std::string_view kept : keptChildren) {
        if (tag == kept)
            return makeElement<NonEncodableElement>(node, context());
    }
    return nullptr;
}

}  // namespace ondrix

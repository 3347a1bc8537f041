/*
 * Turns the root node of an interface document into an element tree and gives access to its
 * objects. make() checks the root, creates a context for its runtime and hands both to
 * makeElement. elementForNode stores the objects container and the scenes on the document as it
 * makes them. The list getters gather from those two places at each call and cache nothing, so a
 * change through setObjects() or the mutable scenes() shows in the next call.
 */
#include "OndrixKit/Parsing/Elements/Document/DocumentElement.h"

#include "OndrixKit/Parsing/Elements/Base/ModelCast.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Elements/Document/KeptNames.h"
#include "OndrixKit/Parsing/Elements/Document/MetadataElements.h"
#include "OndrixKit/Parsing/Elements/Document/SceneElement.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectsElement.h"
#include "OndrixKit/Parsing/Elements/View/ViewElement.h"
#include "OndrixKit/Parsing/Properties/Base/AttributeProperty.h"
#include "OndrixKit/Parsing/Properties/Complex/ColorProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

namespace ondrix {

namespace {

constexpr std::string_view entryFile = "OndrixKit/Parsing/Elements/Document/DocumentElement";

// Attributes read and kept, never emitted.
constexpr AttributeRow documentAttributes[] = {
    nonEncodableRow("toolsVersion"),
    nonEncodableRow("propertyAccessControl"),
    nonEncodableRow("colorMatched"),
    nonEncodableRow("version"),
    nonEncodableRow("launchScreen"),
    nonEncodableRow("useAutolayout"),
    nonEncodableRow("useTraitCollections"),
    nonEncodableRow("type"),
    nonEncodableRow("useSafeAreas"),
    nonEncodableRow("initialViewController"),
    nonEncodableRow("systemVersion"),
    nonEncodableRow("customObjectInstantitationMethod"),
    nonEncodableRow("targetRuntime"),
    nonEncodableRow("promptedForUpgradeToXcode5"),
};

// The metadata children; they produce no code.
constexpr ChildRow metadataChildren[] = {
    {"simulatedMetricsContainer", makeElementOf<SimulatedMetricsContainerElement>},
    {"device", makeElementOf<DeviceElement>},
    {"dependencies", makeElementOf<DependenciesElement>},
    {"resources", makeElementOf<ResourcesElement>},
    {"designables", makeElementOf<DesignablesElement>},
    {"customFonts", makeElementOf<CustomFontsElement>},
    {"inferredMetricsTieBreakers", makeElementOf<InferredMetricsTieBreakersElement>},
};

// The line is a constant that each caller passes; it is reported next to entryFile and does not
// follow the position of the throw in this source.
OndrixError entryError(std::string nodeID, OndrixError::Kind kind, int line)
{
    return OndrixError("DocumentElement", std::move(nodeID), std::nullopt, std::move(kind), std::string(entryFile),
                       line);
}

}  // namespace

// The base class is initialised first and must get a copy of the context: moving it there would
// leave context_ null. Give each document its own context, since the first of two sharing one
// would empty the registry for both.
DocumentElement::DocumentElement(NodeRef node, std::shared_ptr<DocumentContext> context)
    : EncodableElement(std::move(node), context), context_(std::move(context))
{
}

DocumentElement::~DocumentElement()
{
    // The registry holds elements strongly and they hold the context, so without this call the
    // cycle would keep both alive after the document is gone. Elements that a caller still holds
    // survive, but look-ups through their context no longer find them.
    context()->removeAllElements();
}

std::shared_ptr<DocumentElement> DocumentElement::make(const std::shared_ptr<qo::Node>& root)
{
    auto tag = modelCast<qo::TagNode>(root);
    if (!tag)
        throw entryError("", OndrixError::Kind::UnexpectedRootNodeType{}, 25);
    // The tag is checked before the runtime, so an "archive" root fails as an unexpected node
    // whatever its attributes say.
    if (tag->tag().name() != "document")
        throw entryError(tag->nodeID(), OndrixError::Kind::UnexpectedNode{tag, qo::TagType("document")}, 29);

    const std::string runtimeText =
        tag->attributes().value(targetRuntimeAttributeKey().attributeName()).value_or(std::string());
    // The iPad text is mapped by hand to the same runtime as iOS, so runtime() cannot tell such a
    // document apart; other texts go through the raw value look-up.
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

// The member pointer picks which list to read from each container. With two views in the
// document's own container and scenes holding one and three, the result has six, the document's
// two first.
template <class T>
std::vector<std::shared_ptr<T>> DocumentElement::objectsOf(
    const std::vector<std::shared_ptr<T>>& (ObjectsElement::*list)() const) const
{
    std::vector<std::shared_ptr<T>> result;
    const auto append = [&](const std::shared_ptr<ObjectsElement>& objects) {
        // Both a document without an "objects" child and a scene whose container is null add
        // nothing.
        if (!objects)
            return;
        const auto& own = ((*objects).*list)();
        result.insert(result.end(), own.begin(), own.end());
    };
    append(objects_);
    for (const auto& scene : scenes_)
        append(scene->objects());
    return result;
}

TargetRuntime DocumentElement::runtime() const
{
    return context()->runtime();
}

std::shared_ptr<Property> DocumentElement::propertyForAttribute(const AttributeType& attribute,
                                                                const std::string& value)
{
    return propertyFromTable(documentAttributes, *this, attribute, value);
}

std::vector<std::shared_ptr<ViewElement>> DocumentElement::views() const
{
    return objectsOf(&ObjectsElement::views);
}

std::vector<std::shared_ptr<AKWindowElement>> DocumentElement::windows() const
{
    return objectsOf(&ObjectsElement::windows);
}

std::vector<std::shared_ptr<CellElement>> DocumentElement::cells() const
{
    return objectsOf(&ObjectsElement::cells);
}

std::vector<std::shared_ptr<GenericControllerElement>> DocumentElement::viewControllers() const
{
    return objectsOf(&ObjectsElement::viewControllers);
}

std::shared_ptr<Property> DocumentElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    if (node->tag().name() != "color" || key != "tintColor")
        return nullptr;
    // Read, never emitted.
    auto tint = makeProperty<ColorProperty>(*this, node, key);
    // The trait is cleared on this one property, so other colors keep theirs.
    clearTrait(*tint, PropertyTraits::isEncodableProperty);
    return tint;
}

std::shared_ptr<Element> DocumentElement::elementForNode(const NodeRef& node)
{
    const std::string& tag = node->tag().name();
    if (tag == "objects") {
        // A second "objects" child replaces the first here, whereas scenes accumulate below:
        // "scenes" children with two and one scenes leave three in scenes_. They are copied once,
        // so a scene added to the container later does not reach the document.
        objects_ = makeElement<ObjectsElement>(node, context());
        return objects_;
    }
    if (tag == "scenes") {
        auto scenes = makeElement<ScenesElement>(node, context());
        scenes_.insert(scenes_.end(), scenes->scenes().begin(), scenes->scenes().end());
        return scenes;
    }
    return elementFromTable(metadataChildren, node, context());
}

}  // namespace ondrix

/*
 * Supplies the tables that let metadata containers accept their attributes and children. Each
 * constructor hands its tables to MetadataContainerElement, whose two overrides search them
 * through the KeptNames helpers, so the subclasses need no parsing code of their own. The
 * containers keep spans and not copies, which works because the tables are constants at namespace
 * scope and outlive every element.
 */
#include "OndrixKit/Parsing/Elements/Document/MetadataElements.h"

#include "OndrixKit/Parsing/Elements/Document/KeptNames.h"

namespace ondrix {

namespace {

// Shortens the maker of an entry type to a constant that a table row can hold; the "plugIn" row,
// for example, holds makeElementOf for PlugInElement.
template <class T>
constexpr ElementMaker entry = makeElementOf<T>;

// Custom fonts and simulated metrics both use this table, so a row added here changes what both
// accept.
constexpr KeptAttributeRow keyAttribute[] = {{"key", KeptForm::nonEncodable}};
// Unlike the "key" above, this one becomes an AttributeProperty with its encodable trait cleared,
// not a NonEncodableAttributeProperty.
constexpr KeptAttributeRow freeformAttributes[] = {{"key", KeptForm::attribute}};
constexpr KeptAttributeRow deviceAttributes[] = {{"id", KeptForm::nonEncodable},
                                                 {"orientation", KeptForm::nonEncodable},
                                                 {"appearance", KeptForm::nonEncodable},
                                                 {"layout", KeptForm::nonEncodable}};

using Fonts = CustomFontsElement;
using Dependencies = DependenciesElement;
using Resources = ResourcesElement;
using Metrics = SimulatedMetricsContainerElement;

constexpr KeptChildRow fontsChildren[] = {{"array", entry<Fonts::ArrayElement>},
                                          {"mutableArray", entry<Fonts::MutableArrayElement>}};
constexpr KeptChildRow dependenciesChildren[] = {{"deployment", entry<Dependencies::DeploymentElement>},
                                                 {"plugIn", entry<Dependencies::PlugInElement>},
                                                 {"capability", entry<Dependencies::CapabilityElement>}};
constexpr KeptChildRow designablesChildren[] = {{"designable", entry<DesignablesElement::DesignableElement>}};
constexpr KeptChildRow deviceChildren[] = {{"adaptation", entry<DeviceElement::AdaptationElement>}};
// Tags are matched per container, so this "segue" row applies only inside the tie-breakers and
// does not affect what the tag means elsewhere.
constexpr KeptChildRow tieBreakersChildren[] = {{"segue", entry<InferredMetricsTieBreakersElement::SegueElement>}};
constexpr KeptChildRow resourcesChildren[] = {{"image", entry<Resources::ImageElement>},
                                              {"systemColor", entry<Resources::SystemColorElement>},
                                              {"sound", entry<Resources::SoundElement>},
                                              {"namedColor", entry<Resources::NamedColorElement>}};
constexpr KeptChildRow metricsChildren[] = {
    {"simulatedStatusBarMetrics", entry<Metrics::SimulatedStatusBarMetricsElement>},
    {"simulatedOrientationMetrics", entry<Metrics::SimulatedOrientationMetricsElement>},
    {"simulatedScreenMetrics", entry<Metrics::SimulatedScreenMetricsElement>}};

}  // namespace

// For a device, "orientation" matches the second row and becomes a non-encodable property, while
// an attribute such as "name" runs past all four rows and gives null.
std::shared_ptr<Property> MetadataContainerElement::propertyForAttribute(const AttributeType& attribute,
                                                                         const std::string& value)
{
    return keptAttributeProperty(attributes_, *this, attribute, value);
}

// The child's tag selects the maker, and the new entry gets this container's context. An
// "adaptation" inside a device becomes an AdaptationElement; the same tag inside resources gives
// null.
std::shared_ptr<Element> MetadataContainerElement::elementForNode(const NodeRef& node)
{
    return keptChildElement(children_, node, context());
}

CustomFontsElement::CustomFontsElement(NodeRef node, ContextRef context)
    : MetadataContainerElement(std::move(node), std::move(context), keyAttribute, fontsChildren)
{
}

// An empty attribute table makes every attribute look-up return null. The braces would fit either
// span, so their position decides which table is empty: attributes come first, children second.
DependenciesElement::DependenciesElement(NodeRef node, ContextRef context)
    : MetadataContainerElement(std::move(node), std::move(context), {}, dependenciesChildren)
{
}

DesignablesElement::DesignablesElement(NodeRef node, ContextRef context)
    : MetadataContainerElement(std::move(node), std::move(context), {}, designablesChildren)
{
}

DeviceElement::DeviceElement(NodeRef node, ContextRef context)
    : MetadataContainerElement(std::move(node), std::move(context), deviceAttributes, deviceChildren)
{
}

// The reverse case: one attribute is accepted and no child tag is, so elementForNode returns null
// for each child.
FreeformSimulatedSizeMetricsElement::FreeformSimulatedSizeMetricsElement(NodeRef node, ContextRef context)
    : MetadataContainerElement(std::move(node), std::move(context), freeformAttributes, {})
{
}

InferredMetricsTieBreakersElement::InferredMetricsTieBreakersElement(NodeRef node, ContextRef context)
    : MetadataContainerElement(std::move(node), std::move(context), {}, tieBreakersChildren)
{
}

ResourcesElement::ResourcesElement(NodeRef node, ContextRef context)
    : MetadataContainerElement(std::move(node), std::move(context), {}, resourcesChildren)
{
}

SimulatedMetricsContainerElement::SimulatedMetricsContainerElement(NodeRef node, ContextRef context)
    : MetadataContainerElement(std::move(node), std::move(context), keyAttribute, metricsChildren)
{
}

}  // namespace ondrix

#include "OndrixKit/Parsing/Elements/Document/MetadataElements.h"

#include "OndrixKit/Parsing/Elements/Document/KeptNames.h"

namespace ondrix {

namespace {

template <class T>
constexpr ElementMaker entry = makeElementOf<T>;

constexpr KeptAttributeRow keyAttribute[] = {{"key", KeptForm::nonEncodable}};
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

std::shared_ptr<Property> MetadataContainerElement::propertyForAttribute(const AttributeType& attribute,
                                                                         const std::string& value)
{
    return keptAttributeProperty(attributeRows(), *this, attribute, value);
}

std::shared_ptr<Element> MetadataContainerElement::elementForNode(const NodeRef& node)
{
    return keptChildElement(childRows(), node, context());
}

std::span<const KeptAttributeRow> MetadataContainerElement::attributeRows() const
{
    return {};
}

std::span<const KeptChildRow> MetadataContainerElement::childRows() const
{
    return {};
}

std::span<const KeptAttributeRow> CustomFontsElement::attributeRows() const
{
    return keyAttribute;
}

std::span<const KeptChildRow> CustomFontsElement::childRows() const
{
    return fontsChildren;
}

std::span<const KeptChildRow> DependenciesElement::childRows() const
{
    return dependenciesChildren;
}

std::span<const KeptChildRow> DesignablesElement::childRows() const
{
    return designablesChildren;
}

std::span<const KeptAttributeRow> DeviceElement::attributeRows() const
{
    return deviceAttributes;
}

std::span<const KeptChildRow> DeviceElement::childRows() const
{
    return deviceChildren;
}

std::span<const KeptAttributeRow> FreeformSimulatedSizeMetricsElement::attributeRows() const
{
    return freeformAttributes;
}

std::span<const KeptChildRow> InferredMetricsTieBreakersElement::childRows() const
{
    return tieBreakersChildren;
}

std::span<const KeptChildRow> ResourcesElement::childRows() const
{
    return resourcesChildren;
}

std::span<const KeptAttributeRow> SimulatedMetricsContainerElement::attributeRows() const
{
    return keyAttribute;
}

std::span<const KeptChildRow> SimulatedMetricsContainerElement::childRows() const
{
    return metricsChildren;
}

}  // namespace ondrix

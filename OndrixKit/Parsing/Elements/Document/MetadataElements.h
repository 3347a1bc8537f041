#pragma once
// The document's metadata, which generated code does not use: device, simulated metrics, custom fonts,
// resources, dependencies, designables and the tie-breakers of inferred metrics. Each container accepts
// a fixed set of attributes and child tags so that a well-formed document reads without errors; its
// entries are accepted and not read.

#include "OndrixKit/Parsing/Elements/Base/NonEncodableElement.h"
#include "OndrixKit/Parsing/Elements/Base/NonProcessibleElement.h"

#include <algorithm>
#include <cstddef>
#include <span>

namespace ondrix {

struct KeptAttributeRow;
struct KeptChildRow;

// A container read from its tables; no code.
class MetadataContainerElement : public NonEncodableElement {
public:
    MetadataContainerElement(NodeRef node, ContextRef context, std::span<const KeptAttributeRow> attributes,
                             std::span<const KeptChildRow> children)
        : NonEncodableElement(std::move(node), std::move(context)), attributes_(attributes), children_(children) {}

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

private:
    std::span<const KeptAttributeRow> attributes_;
    std::span<const KeptChildRow> children_;
};

// The tag of a metadata entry, as a template argument.
template <std::size_t N>
struct MetadataTag {
    constexpr MetadataTag(const char (&text)[N]) { std::copy_n(text, N, name); }
    char name[N];
};

// An entry of a metadata container, one class per tag: accepted, never read.
template <MetadataTag tag>
class MetadataEntryElement : public NonProcessibleElement {
public:
    using NonProcessibleElement::NonProcessibleElement;
};

class CustomFontsElement : public MetadataContainerElement {
public:
    using ArrayElement = MetadataEntryElement<"array">;
    using MutableArrayElement = MetadataEntryElement<"mutableArray">;

    CustomFontsElement(NodeRef node, ContextRef context);
};

class DependenciesElement : public MetadataContainerElement {
public:
    using DeploymentElement = MetadataEntryElement<"deployment">;
    using PlugInElement = MetadataEntryElement<"plugIn">;
    using CapabilityElement = MetadataEntryElement<"capability">;

    DependenciesElement(NodeRef node, ContextRef context);
};

class DesignablesElement : public MetadataContainerElement {
public:
    using DesignableElement = MetadataEntryElement<"designable">;

    DesignablesElement(NodeRef node, ContextRef context);
};

class DeviceElement : public MetadataContainerElement {
public:
    using AdaptationElement = MetadataEntryElement<"adaptation">;

    DeviceElement(NodeRef node, ContextRef context);
};

// The simulated size of a view or view controller.
class FreeformSimulatedSizeMetricsElement : public MetadataContainerElement {
public:
    FreeformSimulatedSizeMetricsElement(NodeRef node, ContextRef context);
};

class InferredMetricsTieBreakersElement : public MetadataContainerElement {
public:
    // Not the segue of storyboard connections.
    using SegueElement = MetadataEntryElement<"segue">;

    InferredMetricsTieBreakersElement(NodeRef node, ContextRef context);
};

class ResourcesElement : public MetadataContainerElement {
public:
    using ImageElement = MetadataEntryElement<"image">;
    using SystemColorElement = MetadataEntryElement<"systemColor">;
    using SoundElement = MetadataEntryElement<"sound">;
    using NamedColorElement = MetadataEntryElement<"namedColor">;

    ResourcesElement(NodeRef node, ContextRef context);
};

class SimulatedMetricsContainerElement : public MetadataContainerElement {
public:
    using SimulatedStatusBarMetricsElement = MetadataEntryElement<"simulatedStatusBarMetrics">;
    using SimulatedOrientationMetricsElement = MetadataEntryElement<"simulatedOrientationMetrics">;
    using SimulatedScreenMetricsElement = MetadataEntryElement<"simulatedScreenMetrics">;

    SimulatedMetricsContainerElement(NodeRef node, ContextRef context);
};

}  // namespace ondrix

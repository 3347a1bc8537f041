#pragma once
// The document's metadata, which generated code does not use: device, simulated metrics, custom fonts,
// resources, dependencies, designables and the tie-breakers of inferred metrics. Each container accepts
// a fixed set of attributes and child tags so that a well-formed document reads without errors; its
// entries are accepted and not read.

#include "OndrixKit/Parsing/Elements/Base/NonEncodableElement.h"
#include "OndrixKit/Parsing/Elements/Base/NonProcessibleElement.h"

#include <span>

namespace ondrix {

struct KeptAttributeRow;
struct KeptChildRow;

// A container read from its tables; no code.
class MetadataContainerElement : public NonEncodableElement {
public:
    using NonEncodableElement::NonEncodableElement;

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

protected:
    virtual std::span<const KeptAttributeRow> attributeRows() const;
    virtual std::span<const KeptChildRow> childRows() const;
};

// An entry of a metadata container: accepted, never read.
class MetadataEntryElement : public NonProcessibleElement {
public:
    using NonProcessibleElement::NonProcessibleElement;
};

class CustomFontsElement : public MetadataContainerElement {
public:
    class ArrayElement : public MetadataEntryElement {
    public:
        using MetadataEntryElement::MetadataEntryElement;
    };
    class MutableArrayElement : public MetadataEntryElement {
    public:
        using MetadataEntryElement::MetadataEntryElement;
    };

    using MetadataContainerElement::MetadataContainerElement;

protected:
    std::span<const KeptAttributeRow> attributeRows() const override;
    std::span<const KeptChildRow> childRows() const override;
};

class DependenciesElement : public MetadataContainerElement {
public:
    class DeploymentElement : public MetadataEntryElement {
    public:
        using MetadataEntryElement::MetadataEntryElement;
    };
    class PlugInElement : public MetadataEntryElement {
    public:
        using MetadataEntryElement::MetadataEntryElement;
    };
    class CapabilityElement : public MetadataEntryElement {
    public:
        using MetadataEntryElement::MetadataEntryElement;
    };

    using MetadataContainerElement::MetadataContainerElement;

protected:
    std::span<const KeptChildRow> childRows() const override;
};

class DesignablesElement : public MetadataContainerElement {
public:
    class DesignableElement : public MetadataEntryElement {
    public:
        using MetadataEntryElement::MetadataEntryElement;
    };

    using MetadataContainerElement::MetadataContainerElement;

protected:
    std::span<const KeptChildRow> childRows() const override;
};

class DeviceElement : public MetadataContainerElement {
public:
    class AdaptationElement : public MetadataEntryElement {
    public:
        using MetadataEntryElement::MetadataEntryElement;
    };

    using MetadataContainerElement::MetadataContainerElement;

protected:
    std::span<const KeptAttributeRow> attributeRows() const override;
    std::span<const KeptChildRow> childRows() const override;
};

// The simulated size of a view or view controller.
class FreeformSimulatedSizeMetricsElement : public MetadataContainerElement {
public:
    using MetadataContainerElement::MetadataContainerElement;

protected:
    std::span<const KeptAttributeRow> attributeRows() const override;
};

class InferredMetricsTieBreakersElement : public MetadataContainerElement {
public:
    // Not the segue of storyboard connections.
    class SegueElement : public MetadataEntryElement {
    public:
        using MetadataEntryElement::MetadataEntryElement;
    };

    using MetadataContainerElement::MetadataContainerElement;

protected:
    std::span<const KeptChildRow> childRows() const override;
};

class ResourcesElement : public MetadataContainerElement {
public:
    class ImageElement : public MetadataEntryElement {
    public:
        using MetadataEntryElement::MetadataEntryElement;
    };
    class SystemColorElement : public MetadataEntryElement {
    public:
        using MetadataEntryElement::MetadataEntryElement;
    };
    class SoundElement : public MetadataEntryElement {
    public:
        using MetadataEntryElement::MetadataEntryElement;
    };
    class NamedColorElement : public MetadataEntryElement {
    public:
        using MetadataEntryElement::MetadataEntryElement;
    };

    using MetadataContainerElement::MetadataContainerElement;

protected:
    std::span<const KeptChildRow> childRows() const override;
};

class SimulatedMetricsContainerElement : public MetadataContainerElement {
public:
    class SimulatedStatusBarMetricsElement : public MetadataEntryElement {
    public:
        using MetadataEntryElement::MetadataEntryElement;
    };
    class SimulatedOrientationMetricsElement : public MetadataEntryElement {
    public:
        using MetadataEntryElement::MetadataEntryElement;
    };
    class SimulatedScreenMetricsElement : public MetadataEntryElement {
    public:
        using MetadataEntryElement::MetadataEntryElement;
    };

    using MetadataContainerElement::MetadataContainerElement;

protected:
    std::span<const KeptAttributeRow> attributeRows() const override;
    std::span<const KeptChildRow> childRows() const override;
};

}  // namespace ondrix

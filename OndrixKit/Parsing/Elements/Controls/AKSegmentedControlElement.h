#pragma once
// The AppKit segmented control: its cell's settings are written on the control, and its segments as
// "segmentCount = n" followed by one "set…(_:forSegment:)" call per segment setting.

#include "OndrixKit/Parsing/Elements/Base/NonEncodableElement.h"
#include "OndrixKit/Parsing/Elements/Controls/AKControlElement.h"
#include "OndrixKit/Parsing/Elements/Controls/Cells/CellElement.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyEncoder.h"
#include "OndrixKit/Parsing/Properties/Base/TransientPropertyElement.h"
#include "OndrixKit/Parsing/Properties/Image/ImageReferenceElement.h"

namespace ondrix {

namespace AK {
class SegmentsElement;
}

// An image reference of a segment; its "variableValue" is accepted and not kept.
class SegmentImageReferenceElement : public ImageReferenceElement {
public:
    using ImageReferenceElement::ImageReferenceElement;

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
};

// "segmentDistribution" of segmented cells.
class SegmentDistributionProperty : public EnumerationProperty {
public:
    SegmentDistributionProperty(const Element& element, std::string value, const AttributeType& attribute);
};

class SegmentedCellElement : public ActionCellElement {
public:
    using ActionCellElement::ActionCellElement;

    std::string systemClassName() const override { return "NSSegmentedCell"; }
    std::string defaultTypeID() const override { return "SegmentedCell"; }

    const std::shared_ptr<AK::SegmentsElement>& segments() const { return segments_; }

    // A table column's segmented cell writes no distribution.
    void prepareAsColumnCell(bool isColumnCell) override;

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

private:
    std::shared_ptr<AK::SegmentsElement> segments_;
};

namespace AK {

class SegmentedControlElement : public AKControlElement {
public:
    using AKControlElement::AKControlElement;

    std::string systemClassName() const override { return "NSSegmentedControl"; }
    std::string defaultTypeID() const override { return "SegmentedControl"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // Adopts a "segmentedCell" child as the control's cell.
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
};

// One "segment": its settings, each read from an attribute, and an image reference.
class SegmentElement : public NonEncodableElement {
public:
    using NonEncodableElement::NonEncodableElement;

    // The property read from the attribute; none when the segment does not have it.
    std::shared_ptr<Property> attributeProperty(std::string_view attribute) const;
    const std::shared_ptr<SegmentImageReferenceElement>& imageReference() const { return imageReference_; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

protected:
    // Hands the catalog to the image, whichever attribute comes first.
    void didProcess() override;

private:
    std::shared_ptr<SegmentImageReferenceElement> imageReference_;
};

// The "segments" list of a segmented cell.
class SegmentsElement : public TransientPropertyElement {
public:
    using TransientPropertyElement::TransientPropertyElement;

    const std::vector<std::shared_ptr<SegmentElement>>& segments() const { return segments_; }

    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    // A SegmentsPropertyEncoder.
    std::shared_ptr<PropertyEncoderType> makeEncoder(const EncodingContext& context) override;

private:
    std::vector<std::shared_ptr<SegmentElement>> segments_;
};

// "segmentCount = n", then per segment, in a fixed order of settings, "setLabel(…, forSegment: i)" and
// its kin; nothing for an empty list.
class SegmentsPropertyEncoder : public PropertyEncoder {
public:
    SegmentsPropertyEncoder(const EncodingContext& context, std::shared_ptr<SegmentsElement> element);

    std::vector<CodeUnitPtr> encodeUnits() override;
};

}  // namespace AK

}  // namespace ondrix

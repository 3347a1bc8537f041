#pragma once
// The "segmentedControl" of UIKit documents: a UISegmentedControl whose "segments" list becomes
// insertion and per-segment setter statements on the control.

#include "OndrixKit/Parsing/Elements/Base/NonEncodableElement.h"
#include "OndrixKit/Parsing/Elements/Controls/UKColorVariationElement.h"
#include "OndrixKit/Parsing/Elements/Controls/UKControlElement.h"
#include "OndrixKit/Parsing/Properties/Base/TransientPropertyElement.h"

namespace ondrix {

class BoolProperty;
class ImageProperty;
class ImageReferenceElement;
class SizeProperty;

// One "segment": values only, read by the segments' encoder.
class SegmentElement : public NonEncodableElement {
public:
    using NonEncodableElement::NonEncodableElement;

    const std::shared_ptr<StringProperty>& title() const { return title_; }
    const std::shared_ptr<BoolProperty>& enabled() const { return enabled_; }
    const std::shared_ptr<ImageProperty>& image() const { return image_; }
    const std::shared_ptr<ImageReferenceElement>& imageReference() const { return imageReference_; }
    const std::shared_ptr<SizeProperty>& contentOffset() const { return contentOffset_; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

private:
    std::shared_ptr<StringProperty> title_;
    std::shared_ptr<BoolProperty> enabled_;
    std::shared_ptr<ImageProperty> image_;
    std::shared_ptr<ImageReferenceElement> imageReference_;
    std::shared_ptr<SizeProperty> contentOffset_;
};

// The "segments" child: per segment, in order, at most one insertion (image, image reference, else
// title), then setEnabled and setContentOffset for its position.
class SegmentsElement : public TransientPropertyElement {
public:
    using TransientPropertyElement::TransientPropertyElement;

    const std::vector<std::shared_ptr<SegmentElement>>& segments() const { return segments_; }

    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    std::shared_ptr<PropertyEncoderType> makeEncoder(const EncodingContext& context) override;

private:
    std::vector<std::shared_ptr<SegmentElement>> segments_;
};

// "selectedSegmentTintColor", then the tint and background colours.
class SegmentedControlVariationElement : public UKColorVariationElement {
public:
    SegmentedControlVariationElement(NodeRef node, ContextRef context);
};

namespace UK {

class SegmentedControlElement : public UKControlElement {
public:
    using UKControlElement::UKControlElement;

    const std::shared_ptr<SegmentsElement>& segments() const { return segments_; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

protected:
    // The type word and the framework class are set after the passes.
    void didProcess() override;

private:
    std::shared_ptr<SegmentsElement> segments_;
};

}  // namespace UK
}  // namespace ondrix

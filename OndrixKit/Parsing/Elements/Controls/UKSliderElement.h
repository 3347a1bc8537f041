#pragma once
// The "slider" of UIKit documents: a UISlider with its value range, continuity, behavioural style, end
// images and track and thumb colours. Its images are named from its catalog, whatever the attribute order.

#include "OndrixKit/Parsing/Elements/Controls/UKColorVariationElement.h"
#include "OndrixKit/Parsing/Elements/Controls/UKControlElement.h"

namespace ondrix::UK {

class SliderElement : public UKControlElement {
public:
    using UKControlElement::UKControlElement;

    // Never written; handed to the slider's images.
    const std::shared_ptr<StringProperty>& catalog() const { return catalog_; }

    std::string systemClassName() const override { return "UISlider"; }
    std::string defaultTypeID() const override { return "Slider"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

protected:
    void didProcess() override;

private:
    std::shared_ptr<StringProperty> catalog_;
};

// The end images with their own catalog, and the three slider colours.
class SliderVariationElement : public UKCatalogVariationElement {
public:
    SliderVariationElement(NodeRef node, ContextRef context);
};

}  // namespace ondrix::UK

#pragma once
// The "progressView" of every document: a UIProgressView with its progress, style, tint colours and
// track and progress images, given as attributes or image references.

#include "OndrixKit/Parsing/Elements/Controls/UKColorVariationElement.h"
#include "OndrixKit/Parsing/Elements/View/UKViewElement.h"

namespace ondrix {

class ProcessViewElement : public UKViewElement {
public:
    using UKViewElement::UKViewElement;

    // "UIProgressView" on iOS and tvOS; the current super class elsewhere.
    std::string systemClassName() const override;
    std::string defaultTypeID() const override { return "ProcessView"; }

    // A "progressViewStyle" other than "bar" is recorded on the element and its line is marked, so no
    // case-less assignment is written.
    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
};

// The two images with their own catalog, and the two tint colours.
class ProcessViewVariationElement : public UKCatalogVariationElement {
public:
    ProcessViewVariationElement(NodeRef node, ContextRef context);
};

// The "pickerView": a UIPickerView with nothing beyond the view base.
class PickerViewElement : public UKViewElement {
public:
    using UKViewElement::UKViewElement;

    std::string systemClassName() const override { return "UIPickerView"; }
    std::string defaultTypeID() const override { return "PickerView"; }
};

}  // namespace ondrix

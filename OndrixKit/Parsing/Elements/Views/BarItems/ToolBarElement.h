#pragma once
// A "toolbar": a UIToolbar whose bar button items are named after it and installed with one
// "items = […]" at the top of the set-up.

#include "OndrixKit/Parsing/Elements/Variations/ViewVariationElement.h"
#include "OndrixKit/Parsing/Elements/View/UKViewElement.h"
#include "OndrixKit/Parsing/Elements/View/ViewElementEncoder.h"

namespace ondrix {

class BarButtonItemElement;

class ToolBarElement : public UKViewElement {
public:
    class ToolbarVariationElement : public ViewVariationElement {
    public:
        using ViewVariationElement::ViewVariationElement;

        std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    };

    using UKViewElement::UKViewElement;

    // The bar button items of every "items" child, in document order.
    std::vector<std::shared_ptr<BarButtonItemElement>> items() const;

    std::string defaultTypeID() const override { return "Toolbar"; }
    // "UIToolbar" on iOS and tvOS; the current super class elsewhere.
    std::string systemClassName() const override;

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;
};

class ToolBarElementEncoder : public ViewElementEncoder {
public:
    ToolBarElementEncoder(std::shared_ptr<ToolBarElement> element, GeneratorContext& context);

    // Names the items ("toolbarItem", or "toolbarItem1"…, "toolbarItem01"… from ten on), encodes the
    // toolbar, then installs the items.
    void encode() override;
};

}  // namespace ondrix

#pragma once
// A "navigationBar": a UINavigationBar with its images and bar style; its navigation items are named
// after it and declared, not installed.

#include "OndrixKit/Parsing/Elements/View/UKViewElement.h"
#include "OndrixKit/Parsing/Elements/View/ViewElementEncoder.h"
#include "OndrixKit/Parsing/Elements/Views/BarItems/CatalogVariationElement.h"
#include "OndrixKit/Parsing/Properties/Image/ImageReferenceElement.h"

namespace ondrix {

class NavigationItemElement;

class NavigationBarElement : public UKViewElement {
public:
    // The "items" child: navigation items.
    class ItemsElement : public EncodableElement {
    public:
        using EncodableElement::EncodableElement;

        std::vector<std::shared_ptr<NavigationItemElement>> items() const;

        std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    };

    using UKViewElement::UKViewElement;

    const std::shared_ptr<ItemsElement>& items() const { return items_; }

    // "UINavigationBar" on iOS and tvOS; the current super class elsewhere.
    std::string systemClassName() const override;
    std::string defaultTypeID() const override { return "NavigationBar"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;

private:
    std::shared_ptr<ItemsElement> items_;
};

// Names the items "navigationBarItem", or "navigationBarItem1"…, then encodes the bar as a view.
class NavigationBarElementEncoder : public ViewElementEncoder {
public:
    NavigationBarElementEncoder(std::shared_ptr<NavigationBarElement> element, GeneratorContext& context);

    void encode() override;
};

// An "imageReference" of a navigation bar: the shadow and back indicator images.
class NavigationBarImageReferenceElement : public ImageReferenceElement {
public:
    using ImageReferenceElement::ImageReferenceElement;

    std::shared_ptr<PropertyEncoderType> makeEncoder(const EncodingContext& context) override;
};

// A variation of a navigation bar: its images, from the variation's own catalog, and its colours.
class NavigationBarVariationElement : public CatalogVariationElement {
public:
    using CatalogVariationElement::CatalogVariationElement;

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
};

}  // namespace ondrix

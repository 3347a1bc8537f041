#pragma once
// A "tabBar": a UITabBar with its images, item layout and bar style; its items are made and
// declared, not installed, and named after the bar.

#include "OndrixKit/Parsing/Elements/View/UKViewElement.h"
#include "OndrixKit/Parsing/Elements/View/ViewElementEncoder.h"
#include "OndrixKit/Parsing/Elements/Views/BarItems/CatalogVariationElement.h"

namespace ondrix {

class TabBarItemElement;

class TabBarElement : public UKViewElement {
public:
    // A variation of a tab bar: its images, from the variation's own catalog, and its colours.
    class TabBarVariationElement : public CatalogVariationElement {
    public:
        using CatalogVariationElement::CatalogVariationElement;

        std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
        std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    };

    using UKViewElement::UKViewElement;

    std::string systemClassName() const override { return "UITabBar"; }
    std::string defaultTypeID() const override { return "TabBar"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    // "items" and "variation", then the view's children.
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;

    // The tab bar items of its "items" child, in document order.
    std::vector<std::shared_ptr<TabBarItemElement>> items() const;

private:
    std::shared_ptr<Element> items_;
};

// Names the items "tabBarItem1"… after the bar's variable, then encodes the bar as a view.
class TabBarElementEncoder : public ViewElementEncoder {
public:
    TabBarElementEncoder(std::shared_ptr<TabBarElement> element, GeneratorContext& context);

    void encode() override;
};

}  // namespace ondrix

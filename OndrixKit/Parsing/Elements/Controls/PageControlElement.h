#pragma once
// The "pageControl" of every document: a UIPageControl with its page counts and indicator colours.

#include "OndrixKit/Parsing/Elements/Controls/UKColorVariationElement.h"
#include "OndrixKit/Parsing/Elements/Controls/UKControlElement.h"

namespace ondrix {

class PageControlElement : public UKControlElement {
public:
    using UKControlElement::UKControlElement;

    // "UIPageControl" on iOS and tvOS; the current super class elsewhere.
    std::string systemClassName() const override;
    std::string defaultTypeID() const override { return "PageControl"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
};

// The two indicator colours, then the tint and background colours.
class PageControlVariationElement : public UKColorVariationElement {
public:
    PageControlVariationElement(NodeRef node, ContextRef context);
};

}  // namespace ondrix

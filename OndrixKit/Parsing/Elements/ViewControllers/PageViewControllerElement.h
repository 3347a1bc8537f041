#pragma once
// The "pageViewController" of UIKit documents: a UIPageViewController whose transition style,
// navigation orientation, spine location and page spacing are arguments of its initializer, never
// statements.

#include "OndrixKit/Parsing/Elements/ViewControllers/Generic/UKGenericControllerElement.h"
#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"

namespace ondrix {

class IntProperty;

class PageViewControllerElement : public UKGenericControllerElement {
public:
    // "horizontal" or "vertical"; read by the initializer only.
    class NavigationOrientationProperty : public EnumerationProperty {
    public:
        NavigationOrientationProperty(const Element& element, std::string value, const AttributeType& attribute);
    };
    // "min", "none", "mid" or "max"; an options entry.
    class SpineLocationProperty : public EnumerationProperty {
    public:
        SpineLocationProperty(const Element& element, std::string value, const AttributeType& attribute);
    };
    // "pageCurl" or "scroll"; read by the initializer only.
    class TransitionStyleProperty : public EnumerationProperty {
    public:
        TransitionStyleProperty(const Element& element, std::string value, const AttributeType& attribute);
    };

    using UKGenericControllerElement::UKGenericControllerElement;

    // The last "pageSpacing"; an options entry, never a statement.
    const std::shared_ptr<IntProperty>& pageSpacing() const { return pageSpacing_; }
    virtual void setPageSpacing(std::shared_ptr<IntProperty> spacing) { pageSpacing_ = std::move(spacing); }

    std::string systemClassName() const override { return "UIPageViewController"; }
    std::string defaultTypeID() const override { return "PageViewController"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;

    // The page view controller initializer, then the coding initializer.
    std::vector<std::shared_ptr<ConstructorType>> makeConstructors(const EncodingContext& context) override;

private:
    std::shared_ptr<IntProperty> pageSpacing_;
};

}  // namespace ondrix

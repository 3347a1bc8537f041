#pragma once
// The "pagecontroller" tag: an NSPageController, a view controller with a transition style.

#include "OndrixKit/Parsing/Elements/ViewControllers/AKViewControllerElement.h"

namespace ondrix {

class AKPageControllerElement : public AKViewControllerElement {
public:
    using AKViewControllerElement::AKViewControllerElement;

    std::string systemClassName() const override { return "NSPageController"; }
    std::string defaultTypeID() const override { return "PageController"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
};

}  // namespace ondrix

#pragma once
// The UIKit view base: the platform class a generated UIKit view derives from and the two attributes
// only UIKit views have. Every UIKit view element derives from it and hands it what it does not claim.

#include "OndrixKit/Parsing/Elements/View/ViewElement.h"

namespace ondrix {

class BoolProperty;

class UKViewElement : public ViewElement {
public:
    using ViewElement::ViewElement;

    // The "userInteractionEnabled" property; none without the attribute.
    const std::shared_ptr<BoolProperty>& userInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(std::shared_ptr<BoolProperty> property) { userInteractionEnabled_ = std::move(property); }

    std::string systemClassName() const override { return "UIView"; }

    // "contentMode" and "userInteractionEnabled", both written whatever their value; the rest goes to
    // the view base.
    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;

private:
    std::shared_ptr<BoolProperty> userInteractionEnabled_;
};

}  // namespace ondrix

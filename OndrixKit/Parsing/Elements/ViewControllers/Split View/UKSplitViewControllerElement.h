#pragma once
// The "splitViewController" of UIKit documents: a UISplitViewController with its display mode, gesture
// and column widths; everything else is the controller's.

#include "OndrixKit/Parsing/Elements/ViewControllers/Generic/UKGenericControllerElement.h"

namespace ondrix {

class UKSplitViewControllerElement : public UKGenericControllerElement {
public:
    using UKGenericControllerElement::UKGenericControllerElement;

    std::string systemClassName() const override { return "UISplitViewController"; }
    std::string defaultTypeID() const override { return "SplitViewController"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
};

}  // namespace ondrix

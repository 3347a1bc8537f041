#pragma once
// The "glkViewController": a UIKit controller generated as a GLKViewController subclass, importing GLKit,
// with its frame rate and its pause and resume switches, each written whatever its value.

#include "OndrixKit/Parsing/Elements/ViewControllers/UKViewControllerElement.h"

namespace ondrix {

class GLViewControllerElement : public UKViewControllerElement {
public:
    using UKViewControllerElement::UKViewControllerElement;

    std::string systemClassName() const override { return "GLKViewController"; }
    std::string defaultTypeID() const override { return "GLViewController"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;

protected:
    // Adds GLKit.
    void didProcess() override;
};

}  // namespace ondrix

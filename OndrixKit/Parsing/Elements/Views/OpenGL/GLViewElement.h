#pragma once
// The OpenGL views: the AppKit "openGLView" (an NSOpenGLView) and the UIKit "glkView" (a GLKView, whose
// file imports GLKit). Both read the same attributes: the redraw switch, two flags that are only parsed,
// and the four drawable formats of a GLKit view written as enumeration cases.

#include "OndrixKit/Parsing/Elements/View/AKViewElement.h"
#include "OndrixKit/Parsing/Elements/View/UKViewElement.h"

namespace ondrix {

// The attributes both OpenGL views read; none for any other name.
std::shared_ptr<Property> glViewProperty(const AttributeType& attribute, const std::string& value,
                                         const Element& element);

class AKGLViewElement : public AKViewElement {
public:
    using AKViewElement::AKViewElement;

    std::string systemClassName() const override { return "NSOpenGLView"; }
    std::string defaultTypeID() const override { return "GLView"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
};

class UKGLViewElement : public UKViewElement {
public:
    using UKViewElement::UKViewElement;

    std::string systemClassName() const override { return "GLKView"; }
    std::string defaultTypeID() const override { return "GLView"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;

protected:
    // Adds GLKit.
    void didProcess() override;
};

}  // namespace ondrix

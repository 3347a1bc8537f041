#pragma once
// The AppKit responder and view levels. AKViewElement is the plain AppKit "view" and the base of every
// AppKit view and control: it names NSView and reads the layer, tool tip, focus ring and appearance
// attributes; everything else comes from ViewElement.

#include "OndrixKit/Parsing/Elements/View/ViewElement.h"

namespace ondrix {

// The base of the window element.
class AKResponderElement : public ObjectElement {
public:
    using ObjectElement::ObjectElement;
};

class AKViewElement : public ViewElement {
public:
    using ViewElement::ViewElement;

    std::string systemClassName() const override { return "NSView"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
};

}  // namespace ondrix

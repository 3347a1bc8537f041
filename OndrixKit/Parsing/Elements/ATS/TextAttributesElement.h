#pragma once
// A "textAttributes" child of a UIKit navigation bar: the font, colour and shadow of the bar's text,
// read and checked for the preview and the error report. No code is made from it.

#include "OndrixKit/Parsing/Elements/Base/NonEncodableElement.h"

namespace ondrix {

class TextAttributesElement : public NonEncodableElement {
public:
    using NonEncodableElement::NonEncodableElement;

    // "key" only, kept without code; other elements with a key and nothing else use it too.
    static std::shared_ptr<Property> keyAttributeProperty(const Element& element, const AttributeType& attribute,
                                                          const std::string& value);

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // The font description, the text and shadow colours and the shadow offset.
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
};

}  // namespace ondrix

#pragma once
// The "textField" of UIKit documents: a UITextField with its texts, alignment, font sizing, images,
// border and clear button, colours and trait variations.

#include "OndrixKit/Parsing/Elements/Controls/UK/UKColorVariationElement.h"
#include "OndrixKit/Parsing/Elements/Controls/UKControlElement.h"
#include "OndrixKit/Parsing/Properties/Enumeration/EnumerationProperty.h"

namespace ondrix::UK {

class TextFieldElement : public UKControlElement {
public:
    // "borderStyle": line, bezel, roundedRect.
    class BorderStyleProperty : public EnumerationProperty {
    public:
        BorderStyleProperty(const Element& element, std::string value, const AttributeType& attribute);
    };

    // "clearButtonMode": whileEditing, unlessEditing, always.
    class ClearButtonModeProperty : public EnumerationProperty {
    public:
        ClearButtonModeProperty(const Element& element, std::string value, const AttributeType& attribute);
    };

    // The background images with their own catalog, the text colour, then the tint and background colours.
    class TextFieldVariationElement : public UKCatalogVariationElement {
    public:
        TextFieldVariationElement(NodeRef node, ContextRef context);
    };

    using UKControlElement::UKControlElement;

    std::string systemClassName() const override { return "UITextField"; }
    std::string defaultTypeID() const override { return "TextField"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

protected:
    // An explicit "left" alignment, the first one read, is not written.
    void didProcess() override;
};

}  // namespace ondrix::UK

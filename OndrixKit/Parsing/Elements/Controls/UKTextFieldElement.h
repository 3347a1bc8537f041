#pragma once
// The "textField" of UIKit documents: a UITextField with its texts, alignment, font sizing, images,
// border and clear button, colours and trait variations.

#include "OndrixKit/Parsing/Elements/Controls/UKColorVariationElement.h"
#include "OndrixKit/Parsing/Elements/Controls/UKControlElement.h"
#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"

namespace ondrix {

class TextInputTraitsElement;

namespace UK {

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

    // The background images with their own catalog, the text colour and font, then the tint and
    // background colours; an attributed text.
    class TextFieldVariationElement : public UKCatalogVariationElement {
    public:
        TextFieldVariationElement(NodeRef node, ContextRef context);

        std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
        std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    };

    // Writes the input traits on the field's variable, then encodes as a control.
    class TextFieldElementEncoder : public UKControlElementEncoder {
    public:
        TextFieldElementEncoder(std::shared_ptr<TextFieldElement> element, GeneratorContext& context);

        void encode() override;
    };

    using UKControlElement::UKControlElement;

    // The last "textInputTraits" child; none without one.
    const std::shared_ptr<TextInputTraitsElement>& textInputTraits() const { return textInputTraits_; }

    std::string systemClassName() const override { return "UITextField"; }
    std::string defaultTypeID() const override { return "TextField"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    // A field generated as its own class writes its input traits without a variable either.
    void prepare(FileUnitContext& context) override;
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;

protected:
    // An explicit "left" alignment, the first one read, is not written.
    void didProcess() override;

private:
    std::shared_ptr<TextInputTraitsElement> textInputTraits_;
};

}  // namespace UK
}  // namespace ondrix

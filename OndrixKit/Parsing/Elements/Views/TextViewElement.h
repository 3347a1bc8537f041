#pragma once
// The "textView" of UIKit documents: a UITextView with its text or attributed text, font, colour, text
// input traits and data detectors, generated with its own initializer when it is a class of its own.

#include "OndrixKit/Parsing/Elements/Variations/ViewVariationElement.h"
#include "OndrixKit/Parsing/Elements/View/ViewElementEncoder.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/UK/UKScrollViewElement.h"

namespace ondrix {

class AttributedStringElement;
class TextInputTraitsElement;

class TextViewElement : public UKScrollViewElement {
public:
    // The per-trait font, text colour and attributed text.
    class TextViewVariationElement : public ViewVariationElement {
    public:
        using ViewVariationElement::ViewVariationElement;

        std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
        std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    };

    using UKScrollViewElement::UKScrollViewElement;

    // The "attributedString" child; a later one replaces an earlier one.
    const std::shared_ptr<AttributedStringElement>& attributedString() const { return attributedString_; }
    // The "textInputTraits" child; a later one replaces an earlier one.
    const std::shared_ptr<TextInputTraitsElement>& textInputTraits() const { return textInputTraits_; }

    std::string systemClassName() const override { return "UITextView"; }
    std::string defaultTypeID() const override { return "TextView"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

    std::vector<std::shared_ptr<ConstructorType>> makeConstructors(const EncodingContext& context) override;
    // The traits of a text view that is the generated class are written without a receiver too.
    void prepare(FileUnitContext& context) override;
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;

private:
    std::shared_ptr<AttributedStringElement> attributedString_;
    std::shared_ptr<TextInputTraitsElement> textInputTraits_;
};

// Points the text input traits and the attributed text at the text view's variable, then encodes the view.
class TextViewElementEncoder : public ViewElementEncoder {
public:
    TextViewElementEncoder(std::shared_ptr<TextViewElement> element, GeneratorContext& context);

    void encode() override;
};

}  // namespace ondrix

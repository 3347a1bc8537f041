#pragma once
// The UIKit label: its text or attributed text, font, colours, line breaking, scaling and alignment,
// with trait variations that may change the font and the colours.

#include "OndrixKit/Parsing/Elements/Variations/ViewVariationElement.h"
#include "OndrixKit/Parsing/Elements/View/UKViewElement.h"
#include "OndrixKit/Parsing/Elements/View/ViewElementEncoder.h"
#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"

namespace ondrix {

class AttributedStringElement;

class LabelElement : public UKViewElement {
public:
    // "baselineAdjustment": "alignBaselines" (the default) or "none".
    class BaselineAdjustmentProperty : public EnumerationProperty {
    public:
        BaselineAdjustmentProperty(const Element& element, std::string value, const AttributeType& attribute);
    };

    using UKViewElement::UKViewElement;

    // The "attributedString" child; a later one replaces an earlier one.
    const std::shared_ptr<AttributedStringElement>& attributedString() const { return attributedString_; }
    void setAttributedString(std::shared_ptr<AttributedStringElement> element) { attributedString_ = std::move(element); }

    std::string systemClassName() const override { return "UILabel"; }
    std::string defaultTypeID() const override { return "Label"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    // A LabelElementEncoder.
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;

protected:
    // "userInteractionEnabled" NO is a label's default.
    void didProcess() override;

private:
    std::shared_ptr<AttributedStringElement> attributedString_;
};

// Writes the attributed text on the label's own variable, then encodes the label as a view.
class LabelElementEncoder : public ViewElementEncoder {
public:
    LabelElementEncoder(std::shared_ptr<LabelElement> element, GeneratorContext& context);

    void encode() override;
};

// A trait variation of a label: font and text colours besides the view's variable values.
class LabelVariationElement : public ViewVariationElement {
public:
    using ViewVariationElement::ViewVariationElement;

    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
};

}  // namespace ondrix

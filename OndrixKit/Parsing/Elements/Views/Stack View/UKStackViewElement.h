#pragma once
// The "stackView" of UIKit documents: a UIStackView whose subviews are added as arranged subviews, with
// its axis, alignment, distribution and spacing, a number or the standard spacing.

#include "OndrixKit/Parsing/Elements/Variations/ViewVariationElement.h"
#include "OndrixKit/Parsing/Elements/View/UKViewElement.h"
#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"

namespace ondrix::UK {

class StackViewElement : public UKViewElement {
public:
    // "alignment": top, center, bottom, firstBaseline, lastBaseline.
    class AlignmentProperty : public EnumerationProperty {
    public:
        AlignmentProperty(const Element& element, std::string value, const AttributeType& attribute);
    };

    // "axis": vertical, horizontal.
    class AxisProperty : public EnumerationProperty {
    public:
        AxisProperty(const Element& element, std::string value, const AttributeType& attribute);
    };

    // "spacingType": "standard" in any letter case; whatever the text, UIStackView.spacingUseDefault.
    class SpacingTypeProperty : public AttributeProperty {
    public:
        enum class Kind { standard };

        SpacingTypeProperty(const Element& element, std::string value, const AttributeType& attribute,
                            std::optional<std::string> name);

        Kind kind() const { return kind_; }

        SourceCode value(const EncodingContext& context) override;
        using AttributeProperty::value;
        // A refused type still writes the standard spacing.
        std::vector<CodeUnitPtr> codeUnits(const EncodingContext& context) override;

    private:
        Kind kind_ = Kind::standard;
    };

    // The stack settings but "orientation" and "spacingType", then the view variation's attributes.
    class StackViewVariationElement : public ViewVariationElement {
    public:
        using ViewVariationElement::ViewVariationElement;

        std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    };

    using UKViewElement::UKViewElement;

    std::string systemClassName() const override { return "UIStackView"; }
    std::string defaultTypeID() const override { return "StackView"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

protected:
    // Arranged subviews and a coding initializer that is not failable.
    void didProcess() override;
};

}  // namespace ondrix::UK

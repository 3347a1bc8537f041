#pragma once
// The "activityIndicatorView" of every document: a UIActivityIndicatorView with its style, colour and
// animation. A generated subclass has a coding initializer that is not failable.

#include "OndrixKit/Parsing/Elements/Controls/UKColorVariationElement.h"
#include "OndrixKit/Parsing/Elements/View/UKViewElement.h"
#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"

namespace ondrix {

class ActivityIndicatorViewElement : public UKViewElement {
public:
    // "animating": startAnimating() when set; a stopped indicator writes nothing.
    class AnimatingProperty : public BoolProperty {
    public:
        AnimatingProperty(const Element& element, std::string value, const AttributeType& attribute,
                          std::optional<std::string> name = std::nullopt);

        SourceCode statement(const EncodingContext& context) override;
    };

    // "style": gray, white and whiteLarge are soft-deprecated; gray is medium on tvOS. Assigned to
    // activityIndicatorViewStyle for Swift 4.0, to style later.
    class StyleProperty : public EnumerationProperty {
    public:
        StyleProperty(const Element& element, std::string value, const AttributeType& attribute);

        std::vector<CodeUnitPtr> codeUnits(const EncodingContext& context) override;
    };

    using UKViewElement::UKViewElement;

    // "UIActivityIndicatorView" on iOS and tvOS; the current super class elsewhere.
    std::string systemClassName() const override;
    std::string defaultTypeID() const override { return "ActivityIndicator"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

protected:
    void didProcess() override;
};

// Its "color", then the tint and background colours.
class ActivityIndicatorVariationElement : public UKColorVariationElement {
public:
    ActivityIndicatorVariationElement(NodeRef node, ContextRef context);
};

}  // namespace ondrix

#pragma once
// A "preferredSymbolConfiguration" child: the symbol configuration of an image, as one expression
// chaining its point size or font, scale and weight. Assigned to the key's member, or, in a button
// state, set with "setPreferredSymbolConfiguration(…, forImageIn: .state)".

#include "OndrixKit/Parsing/Elements/Controls/Button/StateElement.h"
#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyElement.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyEncoder.h"

namespace ondrix {

class FloatProperty;
class FontDescriptionProperty;

class PreferredSymbolConfigurationElement : public PropertyElement {
public:
    // "configurationType": what the configuration is made from.
    class ConfigurationType : public AttributeProperty {
    public:
        enum class Kind { font, pointSize };

        ConfigurationType(const Element& element, std::string value, const AttributeType& attribute);

        const std::optional<Kind>& kind() const { return kind_; }

    private:
        std::optional<Kind> kind_;
    };
    class ScaleProperty : public EnumerationProperty {
    public:
        ScaleProperty(const Element& element, std::string value, const AttributeType& attribute);
    };
    class WeightProperty : public EnumerationProperty {
    public:
        WeightProperty(const Element& element, std::string value, const AttributeType& attribute);
    };
    // An assignment, or the per-state call of a button state.
    enum class Mode { normal, button };

    using PropertyElement::PropertyElement;

    const std::shared_ptr<ConfigurationType>& configurationType() const { return configurationType_; }
    const std::shared_ptr<ScaleProperty>& scale() const { return scale_; }
    const std::shared_ptr<WeightProperty>& weight() const { return weight_; }
    const std::shared_ptr<FloatProperty>& pointSize() const { return pointSize_; }
    const std::shared_ptr<FontDescriptionProperty>& font() const { return font_; }
    Mode mode() const { return mode_; }
    void setMode(Mode mode) { mode_ = mode; }
    StateElement::ControlState state() const { return state_; }
    void setState(StateElement::ControlState state) { state_ = state; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // A "fontDescription" keyed "fontDescription".
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    // A PreferredSymbolConfigurationPropertyEncoder.
    std::shared_ptr<PropertyEncoderType> makeEncoder(const EncodingContext& context) override;

private:
    std::shared_ptr<ConfigurationType> configurationType_;
    std::shared_ptr<ScaleProperty> scale_;
    std::shared_ptr<WeightProperty> weight_;
    std::shared_ptr<FloatProperty> pointSize_;
    std::shared_ptr<FontDescriptionProperty> font_;
    Mode mode_ = Mode::normal;
    StateElement::ControlState state_ = StateElement::ControlState::normal;
};

class PreferredSymbolConfigurationPropertyEncoder : public KeyedPropertyEncoder {
public:
    PreferredSymbolConfigurationPropertyEncoder(const EncodingContext& context,
                                                std::shared_ptr<PreferredSymbolConfigurationElement> element);

    // "pointSize: 17", "font: …" or "textStyle: .body"; none when the type gives nothing.
    std::optional<SourceCode> configurationTypeArgument() const;
    // One configuration per argument, joined with "applying"; with no argument the empty configuration
    // and one encoding error on the element.
    SourceCode encodeValue() override;
    SourceCode code() override;
};

}  // namespace ondrix

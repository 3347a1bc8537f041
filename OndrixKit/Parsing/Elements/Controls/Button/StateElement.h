#pragma once
// A "state" child of a UIKit button: the title, title colours and images of one control state, written
// as per-state calls on the button ("setTitle(…, for: .highlighted)").

#include "OndrixKit/Parsing/Elements/ATS/Properties/TextStringProperty.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyEncoder.h"
#include "OndrixKit/Parsing/Properties/Base/TransientPropertyElement.h"
#include "OndrixKit/Parsing/Properties/Complex/ColorProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

#include <optional>
#include <string_view>

namespace ondrix {

class StateElement : public TransientPropertyElement {
public:
    enum class ControlState { normal, disabled, selected, highlighted, focused };

    // The state whose raw value is the text exactly; none for any other text.
    static std::optional<ControlState> controlState(std::string_view rawValue);
    static std::string_view rawValue(ControlState state);
    // "method(value, label: .state)".
    static SourceCode stateCall(std::string method, const SourceCode& value, std::string label, ControlState state);

    // A property set once per state: "method(value, for: .state)".
    template <class Base>
    class PerStateProperty : public Base {
    public:
        using Base::Base;

        ControlState stateID() const { return stateID_; }
        void setStateID(ControlState state) { stateID_ = state; }

        SourceCode statement(const EncodingContext& context) override
        {
            return stateCall(std::string(methodName()), this->value(context), "for", stateID_);
        }

    protected:
        virtual std::string_view methodName() const = 0;

    private:
        ControlState stateID_ = ControlState::normal;
    };

    // The "title" attribute.
    class TitleProperty : public PerStateProperty<StringProperty> {
    public:
        using PerStateProperty::PerStateProperty;

    protected:
        std::string_view methodName() const override { return "setTitle"; }
    };
    // A "string" child keyed "title".
    class TitleTextStringProperty : public PerStateProperty<TextStringProperty> {
    public:
        using PerStateProperty::PerStateProperty;

    protected:
        std::string_view methodName() const override { return "setTitle"; }
    };
    class TitleColorProperty : public PerStateProperty<ColorProperty> {
    public:
        using PerStateProperty::PerStateProperty;

    protected:
        std::string_view methodName() const override { return "setTitleColor"; }
    };
    class TitleShadowColorProperty : public PerStateProperty<ColorProperty> {
    public:
        using PerStateProperty::PerStateProperty;

    protected:
        std::string_view methodName() const override { return "setTitleShadowColor"; }
    };

    using TransientPropertyElement::TransientPropertyElement;

    ControlState stateID() const { return stateID_; }
    // The "catalog" attribute, handed to the state's images.
    const std::shared_ptr<StringProperty>& catalog() const { return catalog_; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    // A "preferredSymbolConfiguration" child, whatever its key.
    std::shared_ptr<Element> elementForKeyedNode(const NodeRef& node, const std::string& key) override;
    // "attributedString" and "imageReference".
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    // A StatePropertyEncoder.
    std::shared_ptr<PropertyEncoderType> makeEncoder(const EncodingContext& context) override;

protected:
    // Reads the state from the "key" (normal, with an error, when it names none) and hands it to what
    // the passes made.
    void didProcess() override;

private:
    ControlState stateID_ = ControlState::normal;
    std::shared_ptr<StringProperty> catalog_;
};

// The state's calls sorted by their text: its properties, its symbol configurations, then its images
// and attributed titles.
class StatePropertyEncoder : public PropertyEncoder {
public:
    StatePropertyEncoder(const EncodingContext& context, std::shared_ptr<StateElement> element);

    std::vector<CodeUnitPtr> encodeUnits() override;
};

}  // namespace ondrix

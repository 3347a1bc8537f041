#pragma once
// The images of a button state: "setImage(…, for: .state)" or "setBackgroundImage(…, for: .state)",
// from a state attribute or from an "imageReference" child of the state.

#include "OndrixKit/Parsing/Elements/Controls/Button/StateElement.h"
#include "OndrixKit/Parsing/Properties/Image/ImageProperty.h"
#include "OndrixKit/Parsing/Properties/Image/ImageReferenceElement.h"

namespace ondrix {

class ButtonImageProperty : public ImageProperty {
public:
    using ImageProperty::ImageProperty;

    StateElement::ControlState state() const { return state_; }
    void setState(StateElement::ControlState state) { state_ = state; }
    bool isBackground() const { return isBackground_; }
    void setIsBackground(bool isBackground) { isBackground_ = isBackground; }

    // The one per-state call.
    std::vector<CodeUnitPtr> codeUnits(const EncodingContext& context) override;

private:
    StateElement::ControlState state_ = StateElement::ControlState::normal;
    bool isBackground_ = false;
};

// An "imageReference" child of a state; the key "backgroundImage" makes it the background image.
class ButtonImageReferenceElement : public ImageReferenceElement {
public:
    using ImageReferenceElement::ImageReferenceElement;

    StateElement::ControlState stateID() const { return stateID_; }
    void setStateID(StateElement::ControlState state) { stateID_ = state; }
    const std::shared_ptr<ButtonImageProperty>& buttonImage() const { return buttonImage_; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // The reference's own catalog, rendering mode and symbol scale go to the image each time; none
    // without an image.
    std::shared_ptr<PropertyEncoderType> makeEncoder(const EncodingContext& context) override;

private:
    StateElement::ControlState stateID_ = StateElement::ControlState::normal;
    std::shared_ptr<ButtonImageProperty> buttonImage_;
};

}  // namespace ondrix

#pragma once
// The "accessibility" child of a view, a cell or a window: its texts, traits and element flag, written
// on the owner's variable by its encoder, in the toolkit's form: UIKit assigns identifier, label and hint,
// AppKit calls the setters of identifier, help and label (the label from "description").

#include "OndrixKit/Parsing/Properties/Base/PropertyEncoder.h"
#include "OndrixKit/Parsing/Properties/Base/TransientPropertyElement.h"

namespace ondrix {

class StringProperty;

class AccessibilityElement : public TransientPropertyElement {
public:
    using TransientPropertyElement::TransientPropertyElement;

    const std::shared_ptr<StringProperty>& identifier() const { return identifier_; }
    const std::shared_ptr<StringProperty>& label() const { return label_; }
    const std::shared_ptr<StringProperty>& hint() const { return hint_; }
    const std::shared_ptr<StringProperty>& help() const { return help_; }
    const std::shared_ptr<StringProperty>& description() const { return description_; }

    // "key", then the five texts, kept for the encoder.
    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // "bool" keyed "isElement" and "accessibilityTraits" keyed "traits".
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    // An AccessibilityEncoder.
    std::shared_ptr<PropertyEncoderType> makeEncoder(const EncodingContext& context) override;

private:
    std::shared_ptr<StringProperty> identifier_;
    std::shared_ptr<StringProperty> label_;
    std::shared_ptr<StringProperty> hint_;
    std::shared_ptr<StringProperty> help_;
    std::shared_ptr<StringProperty> description_;
};

// The toolkit's statements for the texts present, then the traits and the element flag, sorted; none
// of the text statements on watchKit.
class AccessibilityEncoder : public PropertyEncoder {
public:
    AccessibilityEncoder(const EncodingContext& context, std::shared_ptr<AccessibilityElement> element);

    std::vector<CodeUnitPtr> encodeUnits() override;
};

}  // namespace ondrix

#pragma once
// The "visualEffectView" of UIKit documents: a UIVisualEffectView with a blur or vibrancy effect and a
// content view that the framework object owns and generated code reaches through `contentView`.

#include "OndrixKit/Parsing/Elements/View/UKViewElement.h"
#include "OndrixKit/Parsing/Elements/View/ViewElementEncoder.h"
#include "OndrixKit/Parsing/Encoding/Constructors/Constructor.h"
#include "OndrixKit/Parsing/Properties/Base/TransientPropertyElement.h"

namespace ondrix {

class EnumerationProperty;

// A "blurEffect" child: "effect = UIBlurEffect(style: .dark)" on its parent.
class BlurEffectElement : public TransientPropertyElement {
public:
    using TransientPropertyElement::TransientPropertyElement;

    const std::shared_ptr<EnumerationProperty>& style() const { return style_; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // Nothing without a style; the line is marked when the style was refused.
    std::shared_ptr<PropertyEncoderType> makeEncoder(const EncodingContext& context) override;

private:
    std::shared_ptr<EnumerationProperty> style_;
};

// A "vibrancyEffect" child: a vibrancy effect on its nested blur effect, with or without a style.
class VibrancyEffectElement : public TransientPropertyElement {
public:
    using TransientPropertyElement::TransientPropertyElement;

    const std::shared_ptr<BlurEffectElement>& blurEffect() const { return blurEffect_; }
    const std::shared_ptr<EnumerationProperty>& style() const { return style_; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    // Nothing without a blur style; the line is marked when a style was refused.
    std::shared_ptr<PropertyEncoderType> makeEncoder(const EncodingContext& context) override;

private:
    std::shared_ptr<BlurEffectElement> blurEffect_;
    std::shared_ptr<EnumerationProperty> style_;
};

// "init() {", "super.init(effect: nil)", "}".
namespace UK {

class VisualEffectViewElement : public UKViewElement {
public:
    using UKViewElement::UKViewElement;

    // The content view; none without a "view" child.
    const std::shared_ptr<UKViewElement>& view() const { return view_; }

    std::string systemClassName() const override { return "UIVisualEffectView"; }
    std::string defaultTypeID() const override { return "VisualEffectView"; }

    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    // The effect view constructor, then the coding one.
    std::vector<std::shared_ptr<ConstructorType>> makeConstructors(const EncodingContext& context) override;
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;

protected:
    // The content view gets no variable, frame or autoresizing mask of its own.
    void didProcess() override;

private:
    std::shared_ptr<UKViewElement> view_;
};

// Names the content view after the effect view's `contentView`, then encodes as a view.
class VisualEffectViewElementEncoder : public ViewElementEncoder {
public:
    VisualEffectViewElementEncoder(std::shared_ptr<VisualEffectViewElement> element, GeneratorContext& context);

    void encode() override;
};

// `contentView` inside the generated class, "<owner>.contentView" elsewhere.
Variable ownedContentView(const Element& owner);

// Clears what a view owned by its parent's framework object must not write: its variable, its frame
// and its autoresizing mask.
void adoptOwnedView(ViewElement& view, bool clearsMask);

}  // namespace UK
}  // namespace ondrix

#pragma once
// An "imageReference" child: the image name with its catalog, rendering mode and symbol scale in one
// tag. It hands its values to its image property, whose statement joins the parent's statements.

#include "OndrixKit/Parsing/Properties/Base/TransientPropertyElement.h"

namespace ondrix {

class FloatProperty;
class ImageProperty;
class RenderingModeProperty;
class StringProperty;
class SymbolScaleProperty;

class ImageReferenceElement : public TransientPropertyElement {
public:
    using TransientPropertyElement::TransientPropertyElement;

    // The member the image is assigned to; "image" without one.
    const std::shared_ptr<StringProperty>& key() const { return key_; }
    const std::shared_ptr<ImageProperty>& image() const { return image_; }
    const std::shared_ptr<StringProperty>& catalog() const { return catalog_; }
    const std::shared_ptr<RenderingModeProperty>& renderingMode() const { return renderingMode_; }
    const std::shared_ptr<SymbolScaleProperty>& symbolScale() const { return symbolScale_; }
    // Read, never written.
    const std::shared_ptr<FloatProperty>& variableValue() const { return variableValue_; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    // The image property's units; none without an image.
    std::shared_ptr<PropertyEncoderType> makeEncoder(const EncodingContext& context) override;

protected:
    void didProcess() override;

private:
    std::shared_ptr<StringProperty> key_;
    std::shared_ptr<ImageProperty> image_;
    std::shared_ptr<StringProperty> catalog_;
    std::shared_ptr<RenderingModeProperty> renderingMode_;
    std::shared_ptr<SymbolScaleProperty> symbolScale_;
    std::shared_ptr<FloatProperty> variableValue_;
};

}  // namespace ondrix

#pragma once
// The "visualEffectView" of AppKit documents: an NSVisualEffectView with its material, blending mode,
// state and mask image. A mask image from a catalog or from an "imageReference" needs macOS 11.0.

#include "OndrixKit/Parsing/Elements/View/AKViewElement.h"

namespace ondrix {

class ImageProperty;
class StringProperty;

namespace AK {

class VisualEffectViewElement : public AKViewElement {
public:
    using AKViewElement::AKViewElement;

    const std::shared_ptr<ImageProperty>& maskImage() const { return maskImage_; }
    // Never written itself; it only feeds the mask image.
    const std::shared_ptr<StringProperty>& catalog() const { return catalog_; }

    std::string systemClassName() const override { return "NSVisualEffectView"; }
    std::string defaultTypeID() const override { return "VisualEffectView"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // An "imageReference" child assigns "maskImage" inside the macOS 11.0 check.
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

protected:
    // Hands the catalog to the mask image.
    void didProcess() override;

private:
    std::shared_ptr<ImageProperty> maskImage_;
    std::shared_ptr<StringProperty> catalog_;
};

}  // namespace AK
}  // namespace ondrix

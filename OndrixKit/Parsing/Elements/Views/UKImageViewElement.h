#pragma once
// The UIKit image view: its image and highlighted image as attributes or "imageReference" children, a
// catalog that decides at generation time between named images and system symbols, and per-trait
// variations of the images.

#include "OndrixKit/Parsing/Elements/Variations/VariationElementEncoder.h"
#include "OndrixKit/Parsing/Elements/Variations/ViewVariationElement.h"
#include "OndrixKit/Parsing/Elements/View/UKViewElement.h"
#include "OndrixKit/Parsing/Elements/View/ViewElementEncoder.h"

namespace ondrix {

class ImageProperty;
class StringProperty;

// The images of the view or of one variation, and the catalog handed to both before they are written.
class ImageViewImages {
public:
    const std::shared_ptr<StringProperty>& catalog() const { return catalog_; }
    const std::shared_ptr<ImageProperty>& image() const { return image_; }
    const std::shared_ptr<ImageProperty>& highlightedImage() const { return highlightedImage_; }

    // "image", "catalog" (kept, never written) and "highlightedImage"; none for other attributes.
    std::shared_ptr<Property> imageProperty(const Element& element, const AttributeType& attribute,
                                            const std::string& value);
    // Gives both images the catalog, present or not.
    void handCatalogToImages() const;

private:
    std::shared_ptr<StringProperty> catalog_;
    std::shared_ptr<ImageProperty> image_;
    std::shared_ptr<ImageProperty> highlightedImage_;
};

class UKImageViewElement : public UKViewElement {
public:
    using UKViewElement::UKViewElement;

    const std::shared_ptr<StringProperty>& catalog() const { return images_.catalog(); }
    const std::shared_ptr<ImageProperty>& image() const { return images_.image(); }
    const std::shared_ptr<ImageProperty>& highlightedImage() const { return images_.highlightedImage(); }
    const ImageViewImages& images() const { return images_; }

    std::string systemClassName() const override { return "UIImageView"; }
    std::string defaultTypeID() const override { return "ImageView"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // "imageReference" and "variation" children; the rest as every view's.
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    // A "preferredSymbolConfiguration" of any key, assigned to the member the key names.
    std::shared_ptr<Element> elementForKeyedNode(const NodeRef& node, const std::string& key) override;
    // An ImageViewElementEncoder.
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;

protected:
    // "userInteractionEnabled" "NO" is the image view's default and writes nothing.
    void didProcess() override;

private:
    ImageViewImages images_;
};

// Hands the view's catalog to its images, then encodes it as every view.
class ImageViewElementEncoder : public ViewElementEncoder {
public:
    ImageViewElementEncoder(std::shared_ptr<UKImageViewElement> element, GeneratorContext& context);

    void encode() override;
};

// A variation of a UIKit image view: the view variation's values and the images with their catalog.
class ImageViewVariationElement : public ViewVariationElement {
public:
    using ViewVariationElement::ViewVariationElement;

    const ImageViewImages& images() const { return images_; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // An ImageViewVariationElementEncoder.
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;

private:
    ImageViewImages images_;
};

class ImageViewVariationElementEncoder : public VariationElementEncoder {
public:
    ImageViewVariationElementEncoder(std::shared_ptr<ImageViewVariationElement> element, GeneratorContext& context);

    std::vector<StatementsGroup> statementGroups() override;
};

}  // namespace ondrix

#pragma once
// The tvOS lockup views of TVUIKit: UIKit controls that import TVUIKit. The caption button, monogram and
// poster views carry texts and an image named from their catalog.

#include "OndrixKit/Parsing/Elements/Controls/UKControlElement.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Image/ImageReferenceElement.h"

#include <span>

namespace ondrix {

class ImageProperty;

class LockupViewElement : public UKControlElement {
public:
    using UKControlElement::UKControlElement;

protected:
    void didProcess() override;
    // The class on tvOS; the current super class on the other runtimes.
    std::string classOnAppleTV(std::string className) const;
};

// A lockup view with an image attribute and its catalog, read by the subclass's rows; the image gets
// the catalog after the passes.
class ImageLockupViewElement : public LockupViewElement {
public:
    using LockupViewElement::LockupViewElement;

    // Never written.
    const std::shared_ptr<StringProperty>& catalog() const { return catalog_; }
    const std::shared_ptr<ImageProperty>& image() const { return image_; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // A plain "imageReference", which assigns its image to the member its key names.
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

protected:
    void didProcess() override;
    // The view's attributes, "catalog" and its image attribute among them.
    virtual std::span<const AttributeRow> lockupRows() const = 0;
    virtual std::string_view imageAttribute() const { return "image"; }

private:
    std::shared_ptr<StringProperty> catalog_;
    std::shared_ptr<ImageProperty> image_;
};

class CaptionButtonViewElement : public ImageLockupViewElement {
public:
    // Assigns its image to `contentImage`, whatever its key.
    class CaptionButtonViewImageReferenceElement : public ImageReferenceElement {
    public:
        using ImageReferenceElement::ImageReferenceElement;

        std::shared_ptr<PropertyEncoderType> makeEncoder(const EncodingContext& context) override;
    };

    using ImageLockupViewElement::ImageLockupViewElement;

    // "TVCaptionButtonView" on tvOS; the current super class elsewhere.
    std::string systemClassName() const override;
    std::string defaultTypeID() const override { return "CaptionButtonView"; }

    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

protected:
    std::span<const AttributeRow> lockupRows() const override;
    std::string_view imageAttribute() const override { return "contentImage"; }
};

class MonogramViewElement : public ImageLockupViewElement {
public:
    // "personNameComponents": the components a formatter reads from the text.
    class PersonNameComponentsProperty : public AttributeProperty {
    public:
        using AttributeProperty::AttributeProperty;

        SourceCode value(const EncodingContext& context) override;
        using AttributeProperty::value;
    };

    using ImageLockupViewElement::ImageLockupViewElement;

    // "TVMonogramView" on tvOS; the current super class elsewhere.
    std::string systemClassName() const override;
    std::string defaultTypeID() const override { return "MonogramView"; }

protected:
    std::span<const AttributeRow> lockupRows() const override;
};

class PosterViewElement : public ImageLockupViewElement {
public:
    using ImageLockupViewElement::ImageLockupViewElement;

    // "TVPosterView" on tvOS; the current super class elsewhere.
    std::string systemClassName() const override;
    std::string defaultTypeID() const override { return "PosterView"; }

protected:
    std::span<const AttributeRow> lockupRows() const override;
};

}  // namespace ondrix

/*
 * Reads a UIImageView and its variations, and makes sure their images know the catalog before they
 * are written. The view and each variation hold their own ImageViewImages, which collects the
 * image, the highlighted image and the catalog as attributes arrive. Nothing is linked at that
 * point, because the catalog may be read after the images. The encoders make the link just before
 * calling their base class.
 */
#include "OndrixKit/Parsing/Elements/Views/UKImageViewElement.h"

#include "OndrixKit/Parsing/Elements/Controls/Button/PreferredSymbolConfigurationElement.h"
#include "OndrixKit/Parsing/Elements/Variations/VariationCatalog.h"
#include "OndrixKit/Parsing/Encoding/Context/StatementsGroup.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Image/ImageProperty.h"
#include "OndrixKit/Parsing/Properties/Image/ImageReferenceElement.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

namespace ondrix {

namespace {

// Plain flags with no state to keep. Only "highlighted" is renamed, to isHighlighted; the other
// two keep the attribute's name.
constexpr AttributeRow flagAttributes[] = {
    {"adjustsImageSizeForAccessibilityContentSizeCategory", attributeOf<BoolProperty>},
    {"highlighted", attributeOf<BoolProperty>, "isHighlighted"},
    {"adjustsImageWhenAncestorFocused", attributeOf<BoolProperty>},
};

}  // namespace

std::shared_ptr<Property> ImageViewImages::imageProperty(const Element& element, const AttributeType& attribute,
                                                         const std::string& value)
{
    const std::string& name = attribute.attributeName();
    if (name == "catalog") {
        // The catalog is kept as a property of its own so that the images can consult it later,
        // and it is returned so that the attribute counts as handled.
        catalog_ = unwrittenCatalog(element, value, attribute);
        return catalog_;
    }
    // Picks the field to fill, so both image attributes share the code below. A null result tells
    // the caller to try its base class.
    std::shared_ptr<ImageProperty>* field = name == "image"              ? &image_
                                            : name == "highlightedImage" ? &highlightedImage_
                                                                         : nullptr;
    if (!field)
        return nullptr;
    *field = std::make_shared<ImageProperty>(element, value, attribute);
    // The field and the caller share one object, so a catalog set later through the field also
    // reaches the property the caller received.
    return *field;
}

void ImageViewImages::handCatalogToImages() const
{
    // For image "star" and catalog "system", the image property receives the catalog whichever
    // attribute came first. An absent image is skipped, and without a catalog the present images
    // are given a null pointer. The method can be const because it changes the properties pointed
    // to, not the pointers.
    for (const auto* image : {&image_, &highlightedImage_}) {
        if (*image)
            (*image)->setCatalog(catalog_);
    }
}

std::shared_ptr<Property> UKImageViewElement::propertyForAttribute(const AttributeType& attribute,
                                                                   const std::string& value)
{
    if (auto property = propertyFromTable(flagAttributes, *this, attribute, value))
        return property;
    if (auto property = images_.imageProperty(*this, attribute, value))
        return property;
    return UKViewElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Element> UKImageViewElement::elementForNode(const NodeRef& node)
{
    const std::string& tag = node->tag().name();
    // The reference is not stored in images_, so handCatalogToImages does not reach the image it
    // holds.
    if (tag == "imageReference")
        return makeElement<ImageReferenceElement>(node, context());
    if (tag == "variation")
        return makeElement<ImageViewVariationElement>(node, context());
    return UKViewElement::elementForNode(node);
}

std::shared_ptr<Element> UKImageViewElement::elementForKeyedNode(const NodeRef& node, const std::string& key)
{
    // Only the tag is compared; the key is passed on to the new element, which therefore works for
    // whichever member it names.
    if (node->tag().name() == "preferredSymbolConfiguration")
        return makeElement<PreferredSymbolConfigurationElement>(key, node, context());
    return UKViewElement::elementForKeyedNode(node, key);
}

void UKImageViewElement::didProcess()
{
    UKViewElement::didProcess();
    // UIImageView starts with user interaction off, unlike a plain UIView, so "NO" is marked as
    // the default here. "YES" keeps its traits, and a missing attribute needs no change.
    if (const auto& interaction = userInteractionEnabled(); interaction && !interaction->boolValue())
        setTrait(*interaction, PropertyTraits::isDefaultProperty, true);
}

std::shared_ptr<ElementEncoderType> UKImageViewElement::makeElementEncoder(GeneratorContext& context)
{
    return std::make_shared<ImageViewElementEncoder>(
        std::static_pointer_cast<UKImageViewElement>(shared_from_this()), context);
}

ImageViewElementEncoder::ImageViewElementEncoder(std::shared_ptr<UKImageViewElement> element,
                                                 GeneratorContext& context)
    : ViewElementEncoder(std::move(element), context)
{
}

void ImageViewElementEncoder::encode()
{
    // Must come before the base encoder, which writes the properties; an image written without its
    // catalog could not tell a system symbol from a named image.
    elementAs<UKImageViewElement>()->images().handCatalogToImages();
    ViewElementEncoder::encode();
}

std::shared_ptr<Property> ImageViewVariationElement::propertyForAttribute(const AttributeType& attribute,
                                                                          const std::string& value)
{
    // Images are tried first, so "image", "highlightedImage" and "catalog" stay with this
    // variation and do not alter the view's own set.
    if (auto property = images_.imageProperty(*this, attribute, value))
        return property;
    return ViewVariationElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<ElementEncoderType> ImageViewVariationElement::makeElementEncoder(GeneratorContext& context)
{
    return std::make_shared<ImageViewVariationElementEncoder>(
        std::static_pointer_cast<ImageViewVariationElement>(shared_from_this()), context);
}

ImageViewVariationElementEncoder::ImageViewVariationElementEncoder(std::shared_ptr<ImageViewVariationElement> element,
                                                                   GeneratorContext& context)
    : VariationElementEncoder(std::move(element), context)
{
}

std::vector<StatementsGroup> ImageViewVariationElementEncoder::statementGroups()
{
    // A variation is written through statement groups rather than encode, so the hand-over happens
    // here, before the base class builds them. It uses the variation's own catalog, not the
    // view's.
    elementAs<ImageViewVariationElement>()->images().handCatalogToImages();
    return VariationElementEncoder::statementGroups();
}

}  // namespace ondrix

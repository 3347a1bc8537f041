/*
 * Reads the attributes of the tvOS lockup views through one table per view and picks their class
 * names by runtime. ImageLockupViewElement asks its subclass for the rows and keeps the catalog
 * and the image as they arrive, in either order; didProcess joins them afterwards. The caption
 * button also swaps in its own image reference, whose encoder redirects the assignment. A further
 * image view has to supply rows and an imageAttribute that agree with each other.
 */
#include "OndrixKit/Parsing/Elements/Views/TV/LockupViewElement.h"

#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyEncoder.h"
#include "OndrixKit/Parsing/Properties/Image/ImageProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

namespace ondrix {

namespace {

constexpr EnumerationProperty::Row motionDirections[] = {{"none", "none"}, {"vertical", "vertical"}, {"all", "all"}};
// A text outside the three rows is handled as unableToEncodeEnumeration.
constexpr EnumerationProperty::Table motionDirectionTable{motionDirections,
                                                          "OndrixKit/Parsing/Elements/Views/TV/LockupViewElement",
                                                          __LINE__, EnumerationProperty::Miss::unableToEncodeEnumeration};

// The attribute is still parsed and kept as a property but writes no code. The catalog rows use
// this because the catalog only serves the image.
constexpr TraitEdits notWritten{.clearsEncodable = true};

constexpr AttributeRow captionButtonRows[] = {
    {"contentText", attributeOf<StringProperty>},
    {"subtitle", attributeOf<StringProperty>},
    {"title", attributeOf<StringProperty>},
    {"contentImage", attributeOf<ImageProperty>},
    {"catalog", attributeOf<StringProperty>, {}, notWritten},
    {"motionDirection", attributeOf<EnumerationProperty>, {}, {}, &motionDirectionTable},
};

constexpr AttributeRow monogramRows[] = {
    {"subtitle", attributeOf<StringProperty>},
    {"title", attributeOf<StringProperty>},
    {"personNameComponents", attributeOf<MonogramViewElement::PersonNameComponentsProperty>},
    {"image", attributeOf<ImageProperty>},
    {"catalog", attributeOf<StringProperty>, {}, notWritten},
};

constexpr AttributeRow posterRows[] = {
    {"subtitle", attributeOf<StringProperty>},
    {"title", attributeOf<StringProperty>},
    {"image", attributeOf<ImageProperty>},
    {"catalog", attributeOf<StringProperty>, {}, notWritten},
};

}  // namespace

std::string LockupViewElement::classOnAppleTV(std::string className) const
{
    if (context()->runtime() == TargetRuntime::tvOS)
        return className;
    return superClass();
}

void LockupViewElement::didProcess()
{
    UKControlElement::didProcess();
    // ImageLockupViewElement overrides didProcess and has to call this version, or its views would
    // lose the TVUIKit import.
    modules().push_back(Module::TVUIKit);
}

std::shared_ptr<Property> ImageLockupViewElement::propertyForAttribute(const AttributeType& attribute,
                                                                     const std::string& value)
{
    auto property = propertyFromTable(lockupRows(), *this, attribute, value);
    // A miss leaves here, so the casts below see only properties made from the subclass's rows.
    if (!property)
        return LockupViewElement::propertyForAttribute(attribute, value);
    const std::string& name = attribute.attributeName();
    // The casts are unchecked and rely on the rows: "catalog" must be built as a StringProperty
    // and the image attribute as an ImageProperty. A caption button stores "contentImage" as its
    // image and a poster "image"; "title" matches neither branch and is just returned.
    if (name == "catalog")
        catalog_ = std::static_pointer_cast<StringProperty>(property);
    else if (name == imageAttribute())
        image_ = std::static_pointer_cast<ImageProperty>(property);
    return property;
}

std::shared_ptr<Element> ImageLockupViewElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() == "imageReference")
        return makeElement<ImageReferenceElement>(node, context());
    return ViewElement::elementForNode(node);
}

void ImageLockupViewElement::didProcess()
{
    LockupViewElement::didProcess();
    // The catalog may be read after the image, so the two are joined only now. Without a "catalog"
    // attribute, catalog_ is null and is passed on as it is.
    if (image_)
        image_->setCatalog(catalog_);
}

std::shared_ptr<PropertyEncoderType> CaptionButtonViewElement::CaptionButtonViewImageReferenceElement::makeEncoder(
    const EncodingContext& context)
{
    // The lambda holds the context by reference, so the encoder must not outlive the context it
    // was made with.
    return std::make_shared<BlockPropertyEncoder<ImageReferenceElement>>(
        context, std::static_pointer_cast<ImageReferenceElement>(shared_from_this()),
        [&context](const std::shared_ptr<ImageReferenceElement>& reference) -> std::vector<CodeUnitPtr> {
            const auto& image = reference->image();
            if (!image)
                return {};
            // The target has to be set before codeUnits builds the assignment. A reference without
            // an image has already returned with no units.
            image->setExpression(Property::Expression::property("contentImage"));
            return image->codeUnits(context);
        });
}

std::string CaptionButtonViewElement::systemClassName() const
{
    return classOnAppleTV("TVCaptionButtonView");
}

std::shared_ptr<Element> CaptionButtonViewElement::elementForNode(const NodeRef& node)
{
    // Handling the tag here and passing the rest straight to ViewElement keeps the plain reference
    // of ImageLockupViewElement from being made for a caption button.
    if (node->tag().name() == "imageReference")
        return makeElement<CaptionButtonViewImageReferenceElement>(node, context());
    return ViewElement::elementForNode(node);
}

std::span<const AttributeRow> CaptionButtonViewElement::lockupRows() const
{
    return captionButtonRows;
}

SourceCode MonogramViewElement::PersonNameComponentsProperty::value(const EncodingContext&)
{
    // The four [*] are filled in order, so the text "Jane Doe" gives
    // `PersonNameComponentsFormatter().personNameComponents(from: "Jane Doe")`.
    return SourceCode::expand("[*]().[*]([*]: [*])",
                              {SourceCode::systemClassName("PersonNameComponentsFormatter"),
                               SourceCode::methodName("personNameComponents"), SourceCode::argumentLabel("from"),
                               SourceCode::stringValue(AttributeProperty::value())});
}

std::string MonogramViewElement::systemClassName() const
{
    return classOnAppleTV("TVMonogramView");
}

std::span<const AttributeRow> MonogramViewElement::lockupRows() const
{
    return monogramRows;
}

std::string PosterViewElement::systemClassName() const
{
    return classOnAppleTV("TVPosterView");
}

std::span<const AttributeRow> PosterViewElement::lockupRows() const
{
    return posterRows;
}

}  // namespace ondrix

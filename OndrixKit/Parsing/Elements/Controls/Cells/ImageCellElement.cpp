/*
 * Reads an image cell's image, scaling, alignment and frame style, and ties the image to its
 * catalog once the attributes are in. Attributes and child nodes not handled here go to the cell
 * base. The catalog attribute is kept aside and not written as an assignment; didProcess hands it
 * to the image properties.
 */
#include "OndrixKit/Parsing/Elements/Controls/Cells/ImageCellElement.h"

#include "OndrixKit/Parsing/Elements/Controls/Button/ButtonCellElement.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Image/ImageProperty.h"
#include "OndrixKit/Parsing/Properties/Image/ImageReferenceElement.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

#include <array>

namespace ondrix {

namespace {

using Row = EnumerationProperty::Row;

constexpr std::string_view imageCellFile = "OndrixKit/Parsing/Elements/Controls/Cells/ImageCellElement";

// AppKit's case names carry an align prefix, so topLeft is written as alignTopLeft.
constexpr std::array alignments = {
    Row{"topLeft", "alignTopLeft"},       Row{"top", "alignTop"},       Row{"topRight", "alignTopRight"},
    Row{"bottomLeft", "alignBottomLeft"}, Row{"bottom", "alignBottom"}, Row{"bottomRight", "alignBottomRight"},
    Row{"left", "alignLeft"},             Row{"right", "alignRight"},
};
constexpr EnumerationProperty::Table alignmentTable{alignments, imageCellFile, 20};

constexpr std::array frameStyles = {
    Row{"grayBezel", "grayBezel"}, Row{"button", "button"}, Row{"groove", "groove"}, Row{"photo", "photo"}};
constexpr EnumerationProperty::Table frameStyleTable{frameStyles, imageCellFile, 30};

constexpr TraitEdits control{.setsControl = true};

// Frame style is the one encodable row without the control edit, so it is written through the cast
// cell.
constexpr AttributeRow attributes[] = {
    {"catalog", attributeOf<StringProperty>, {}, {.clearsEncodable = true}},
    {"image", attributeOf<ImageProperty>, {}, control},
    {"animates", attributeOf<BoolProperty>, {}, control},
    {"imageScaling", attributeOf<ImageScalingProperty>, {}, control},
    {"imageAlignment", attributeOf<EnumerationProperty>, {}, control, &alignmentTable},
    {"imageFrameStyle", attributeOf<EnumerationProperty>, {}, {}, &frameStyleTable},
};

AvailabilityPtr macOS11()
{
    // Makes a new object at each call, so the properties do not share one.
    return std::make_shared<Availability>(std::vector<AvailabilitySpec>{AvailabilitySpec::macOS_11_0});
}

}  // namespace

std::shared_ptr<Property> ImageCellElement::propertyForAttribute(const AttributeType& attribute,
                                                                 const std::string& value)
{
    auto property = propertyFromTable(attributes, *this, attribute, value);
    if (!property)
        return CellElement::propertyForAttribute(attribute, value);
    if (attribute.attributeName() == "catalog")
        catalog_ = std::static_pointer_cast<StringProperty>(property);
    return property;
}

std::shared_ptr<Element> CellElement::makeImageReference(const NodeRef& node)
{
    auto reference = makeElement<ImageReferenceElement>(node, context());
    // A reference may have no image, and then there is nothing to restrict.
    if (reference->image())
        reference->image()->setAvailability(macOS11());
    return reference;
}

std::shared_ptr<Element> ImageCellElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() == "imageReference")
        return makeImageReference(node);
    return CellElement::elementForNode(node);
}

void ImageCellElement::didProcess()
{
    CellElement::didProcess();
    // Done here and not in propertyForAttribute because catalog may be read after image. Without a
    // catalog the image is given null and no macOS 11.0 check.
    for (const auto& image : propertiesFor<ImageProperty>()) {
        image->setCatalog(catalog_);
        if (catalog_)
            image->setAvailability(macOS11());
    }
    // The base table leaves editable on the cast cell; an image cell moves it to the control. The
    // pointer is null when the attribute was absent.
    if (editable())
        setTrait(*editable(), PropertyTraits::isControlProperty, true);
}

}  // namespace ondrix

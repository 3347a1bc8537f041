/*
 * Reads a slider node by looking its attributes and child nodes up in constant tables and passing
 * whatever no table matches to the shared view and control code. Image attributes and the catalog
 * may arrive in either order, so the catalog is only stored during reading and joined to the
 * images in didProcess. The variation element is built from the same colour and image tables as
 * the slider itself, so a row added to either one applies to both.
 */
#include "OndrixKit/Parsing/Elements/Controls/UKSliderElement.h"

#include "OndrixKit/Parsing/Elements/Variations/VariationCatalog.h"
#include "OndrixKit/Parsing/Elements/View/KeyedPropertyMaker.h"
#include "OndrixKit/Parsing/Properties/Complex/ColorProperty.h"
#include "OndrixKit/Parsing/Properties/Image/ImageProperty.h"
#include "OndrixKit/Parsing/Properties/Image/ImageReferenceElement.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

namespace ondrix::UK {

namespace {

constexpr EnumerationProperty::Row behavioralStyles[] = {{"pad", "pad"}, {"mac", "mac"}};
constexpr EnumerationProperty::Table behavioralStyleTable{behavioralStyles,
                                                          "OndrixKit/Parsing/Elements/Controls/UK/SliderElement",
                                                          __LINE__, EnumerationProperty::Miss::unableToEncodeEnumeration};

constexpr AttributeRow imageRows[] = {
    {"minimumValueImage", attributeOf<ImageProperty>},
    {"maximumValueImage", attributeOf<ImageProperty>},
};

// The third column gives the UISlider name where it differs from the attribute: "minValue" becomes
// minimumValue and "continuous" becomes isContinuous.
constexpr AttributeRow sliderRows[] = {
    {"value", attributeOf<FloatProperty>},
    {"minValue", attributeOf<FloatProperty>, "minimumValue"},
    {"maxValue", attributeOf<FloatProperty>, "maximumValue"},
    {"continuous", attributeOf<BoolProperty>, "isContinuous"},
    {"preferredBehavioralStyle", attributeOf<EnumerationProperty>, {}, {}, &behavioralStyleTable, std::nullopt,
     AvailabilitySpec::iOS_15_0},
};

constexpr KeyedRow colorRows[] = {
    {"color", "maximumTrackTintColor", keyedOf<ColorProperty>},
    {"color", "minimumTrackTintColor", keyedOf<ColorProperty>},
    {"color", "thumbTintColor", keyedOf<ColorProperty>},
};

}  // namespace

std::shared_ptr<Property> SliderElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    // A null result moves the search on to the next table. The two tables share no attribute name,
    // so their order does not affect the result.
    if (auto property = propertyFromTable(sliderRows, *this, attribute, value))
        return property;
    if (auto image = propertyFromTable(imageRows, *this, attribute, value))
        return image;
    if (attribute.attributeName() == "catalog") {
        catalog_ = unwrittenCatalog(*this, value, attribute);
        return catalog_;
    }
    return UKControlElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Property> SliderElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    if (auto color = propertyFromTable(colorRows, *this, node, key))
        return color;
    return makeKeyedProperty(node, key, *this);
}

std::shared_ptr<Element> SliderElement::elementForNode(const NodeRef& node)
{
    const std::string& tag = node->tag().name();
    // A plain reference assigns its image to the member its key names, "minimumValueImage" or
    // "maximumValueImage" here.
    if (tag == "imageReference")
        return makeElement<ImageReferenceElement>(node, context());
    if (tag == "variation")
        return makeElement<SliderVariationElement>(node, context());
    // This names ViewElement directly, so an elementForNode override in UKControlElement would not
    // run for sliders.
    return ViewElement::elementForNode(node);
}

void SliderElement::didProcess()
{
    UKControlElement::didProcess();
    // By now an image read before the catalog exists too. Without a catalog attribute, catalog_ is
    // still null here.
    handCatalogToImages(*this, catalog_);
}

SliderVariationElement::SliderVariationElement(NodeRef node, ContextRef context)
    : UKCatalogVariationElement(std::move(node), std::move(context), colorRows, imageRows)
{
}

}  // namespace ondrix::UK

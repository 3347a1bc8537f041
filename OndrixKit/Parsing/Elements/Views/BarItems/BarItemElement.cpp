/*
 * Reads what UIKit bar items have in common and writes the code for their image references. The
 * catalog is noted while attributes are read and handed to the item's image properties in
 * didProcess(), so the order of the attributes in the document does not matter. Image references
 * take another path: their settings are copied onto the image by imageReferenceUnits() just before
 * its code units are made. Inset lookup and image reference encoding are free functions, so
 * elements outside this class hierarchy can use them too.
 */
#include "OndrixKit/Parsing/Elements/Views/BarItems/BarItemElement.h"

#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Elements/Variations/VariationCatalog.h"
#include "OndrixKit/Parsing/Elements/View/RuntimeAttributes/UserDefinedRuntimeAttributesElement.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyEncoder.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Complex/NumberStructureProperty.h"
#include "OndrixKit/Parsing/Properties/Image/ImageProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

#include <array>

namespace ondrix {

namespace {

using Row = EnumerationProperty::Row;

// Other values, "default" among them, have no row and are treated as the table's miss case says.
constexpr std::array barStyles = {Row{"black", "black"}, Row{"blackTranslucent", "blackTranslucent"}};
constexpr EnumerationProperty::Table barStyleTable{barStyles, "OndrixKit/Parsing/Elements/Views/BarItems/BarStyleProperty", 20,
                                                   EnumerationProperty::Miss::unableToInitialize};

// Only an enabled item differs from the default.
constexpr AttributeRow barItemRows[] = {
    {"title", attributeOf<StringProperty>},
    {"image", attributeOf<ImageProperty>},
    {"landscapeImage", attributeOf<ImageProperty>, "landscapeImagePhone"},
    {"largeContentSizeImage", attributeOf<ImageProperty>},
    {"enabled", attributeOf<BoolProperty>, "isEnabled", {}, nullptr, 0.0},
    {"springLoaded", attributeOf<BoolProperty>, "isSpringLoaded"},
};

// The three rows share one tag, so the key alone tells them apart. The last needs a separate
// member name because UIKit calls that property landscapeImagePhoneInsets.
constexpr KeyedRow insetRows[] = {
    {"inset", "imageInsets", keyedOf<InsetProperty>},
    {"inset", "largeContentSizeImageInsets", keyedOf<InsetProperty>},
    {"inset", "landscapeImageInsets", keyedOf<InsetProperty>, "landscapeImagePhoneInsets"},
};

// The member of a reference's image by its key; other keys keep the key.
std::optional<std::string> imageMember(const std::string& key)
{
    if (key == "image" || key == "largeContentSizeImage")
        return key;
    if (key == "landscapeImage")
        return "landscapeImagePhone";
    // No value tells imageReferenceUnits() to leave the image's expression as it was.
    return std::nullopt;
}

}  // namespace

std::string BarItemElement::systemClassName() const
{
    // The || binds tighter than the conditional, so either runtime gives "UIBarItem". That class
    // belongs to UIKit, hence the other answer for the remaining runtimes.
    const auto runtime = context()->runtime();
    return runtime == TargetRuntime::iOS || runtime == TargetRuntime::tvOS ? "UIBarItem" : superClass();
}

std::shared_ptr<Property> BarItemElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    // Taken before the table and stored, since didProcess() needs it once the images exist.
    if (attribute.attributeName() == "catalog") {
        catalog_ = unwrittenCatalog(*this, value, attribute);
        return catalog_;
    }
    if (auto property = propertyFromTable(barItemRows, *this, attribute, value))
        return property;
    return ObjectElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Property> BarItemElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    // Inset keys are the only ones looked up; ObjectElement is not asked about the others.
    return barItemInsetProperty(node, key, *this);
}

std::shared_ptr<UserDefinedRuntimeAttributesElement> BarItemElement::userDefinedRuntimeAttributes() const
{
    return elementFor<UserDefinedRuntimeAttributesElement>();
}

std::shared_ptr<Element> BarItemElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() == "imageReference")
        return makeElement<BarItemElementImageReferenceElement>(node, context());
    if (node->tag().name() == "userDefinedRuntimeAttributes")
        return UserDefinedRuntimeAttributesElement::make(node, *this);
    return ObjectElement::elementForNode(node);
}

void BarItemElement::didProcess()
{
    ObjectElement::didProcess();
    // Without a "catalog" attribute the pointer handed over is null. Images inside image
    // references get theirs in imageReferenceUnits() instead.
    for (const auto& image : propertiesFor<ImageProperty>())
        image->setCatalog(catalog_);
}

std::shared_ptr<Property> barItemInsetProperty(const Property::NodeRef& node, const std::string& key,
                                               const Element& element)
{
    return propertyFromTable(insetRows, element, node, key);
}

std::vector<CodeUnitPtr> imageReferenceUnits(const ImageReferenceElement& reference, const EncodingContext& context,
                                             std::optional<std::string> (*memberForKey)(const std::string& key))
{
    const auto& image = reference.image();
    if (!image)
        return {};
    // The key is optional. With "landscapeImage" the expression becomes landscapeImagePhone; with
    // a key that memberForKey does not know, it stays unchanged.
    if (const auto& key = reference.key()) {
        if (auto member = memberForKey(key->value()))
            image->setExpression(Property::Expression::property(*member));
    }
    // These settings have to be in place before codeUnits() is called below. They are made on the
    // reference's own image, not on a copy, although the reference itself is const.
    image->setCatalog(reference.catalog());
    image->setRenderingMode(reference.renderingMode());
    image->setSymbolScale(reference.symbolScale());
    return image->codeUnits(context);
}

std::shared_ptr<PropertyEncoderType> BarItemElementImageReferenceElement::makeEncoder(const EncodingContext& context)
{
    return std::make_shared<BlockPropertyEncoder<BarItemElementImageReferenceElement>>(
        context, std::static_pointer_cast<BarItemElementImageReferenceElement>(shared_from_this()),
        [&context](const std::shared_ptr<BarItemElementImageReferenceElement>& element) {
            return imageReferenceUnits(*element, context, imageMember);
        });
}

BarStyleProperty::BarStyleProperty(const Element& element, std::string value, const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    mapValue(barStyleTable);
}

}  // namespace ondrix

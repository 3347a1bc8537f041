/*
 * Reads the colours, images and catalog of a trait variation. The rows supplied at construction
 * are tried before the shared lookups. The catalog is stored while attributes are read and passed
 * to the images after the base has finished processing.
 */
#include "OndrixKit/Parsing/Elements/Controls/UKColorVariationElement.h"

#include "OndrixKit/Parsing/Elements/Variations/VariationCatalog.h"
#include "OndrixKit/Parsing/Elements/View/KeyedPropertyMaker.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

namespace ondrix {

std::shared_ptr<Property> UKColorVariationElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    if (auto color = propertyFromTable(colorRows_, *this, node, key))
        return color;
    return tintColorProperty(node, key, *this);
}

std::shared_ptr<Property> UKCatalogVariationElement::propertyForAttribute(const AttributeType& attribute,
                                                                          const std::string& value)
{
    if (auto image = propertyFromTable(imageRows_, *this, attribute, value))
        return image;
    if (attribute.attributeName() == "catalog") {
        // Kept in the field as well as returned, because didProcess needs it once the attributes
        // are read.
        catalog_ = unwrittenCatalog(*this, value, attribute);
        return catalog_;
    }
    return UKColorVariationElement::propertyForAttribute(attribute, value);
}

void UKCatalogVariationElement::didProcess()
{
    UKColorVariationElement::didProcess();
    // Runs last, which makes the order of image and catalog attributes irrelevant; catalog_ is
    // still null if none was read.
    handCatalogToImages(*this, catalog_);
}

}  // namespace ondrix

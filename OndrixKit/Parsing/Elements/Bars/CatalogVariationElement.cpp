/*
 * Intercepts "catalog" before the general variation attributes and passes it on to the variation's
 * images once processing is done.
 */
#include "OndrixKit/Parsing/Elements/Bars/CatalogVariationElement.h"

#include "OndrixKit/Parsing/Properties/Image/ImageProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

namespace ondrix {

std::shared_ptr<Property> CatalogVariationElement::propertyForAttribute(const AttributeType& attribute,
                                                                        const std::string& value)
{
    if (attribute.attributeName() != "catalog")
        return ViewVariationElement::propertyForAttribute(attribute, value);
    catalog_ = std::make_shared<StringProperty>(*this, value, attribute);
    clearTrait(*catalog_, PropertyTraits::isEncodableProperty);
    return catalog_;
}

void CatalogVariationElement::didProcess()
{
    // The base class finishes first. Handing over the catalog here, not when the attribute is
    // read, makes the order of attributes irrelevant; without a "catalog" the images receive a
    // null pointer.
    ViewVariationElement::didProcess();
    for (const auto& image : propertiesFor<ImageProperty>())
        image->setCatalog(catalog_);
}

}  // namespace ondrix

/*
 * Notes the "catalog" attribute of a variation while attributes are read and passes it to the
 * variation's images in didProcess(), so attribute order does not matter.
 */
#include "OndrixKit/Parsing/Elements/Views/BarItems/CatalogVariationElement.h"

#include "OndrixKit/Parsing/Elements/Variations/VariationCatalog.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

namespace ondrix {

std::shared_ptr<Property> CatalogVariationElement::propertyForAttribute(const AttributeType& attribute,
                                                                        const std::string& value)
{
    if (attribute.attributeName() != "catalog")
        return ViewVariationElement::propertyForAttribute(attribute, value);
    catalog_ = unwrittenCatalog(*this, value, attribute);
    return catalog_;
}

void CatalogVariationElement::didProcess()
{
    ViewVariationElement::didProcess();
    // Runs after the base pass; the catalog is null without the attribute.
    handCatalogToImages(*this, catalog_);
}

}  // namespace ondrix

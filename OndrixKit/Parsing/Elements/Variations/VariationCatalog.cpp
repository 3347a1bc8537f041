/*
 * Prepares a catalog attribute that is not encoded as a property of its own and passes it to the
 * image properties of an element.
 */
#include "OndrixKit/Parsing/Elements/Variations/VariationCatalog.h"

#include "OndrixKit/Parsing/Elements/Base/Element.h"
#include "OndrixKit/Parsing/Properties/Image/ImageProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

namespace ondrix {

std::shared_ptr<StringProperty> unwrittenCatalog(const Element& element, const std::string& value,
                                                 const AttributeType& attribute)
{
    auto catalog = std::make_shared<StringProperty>(element, value, attribute);
    // The property stays readable, but without this trait it no longer counts as encodable.
    clearTrait(*catalog, PropertyTraits::isEncodableProperty);
    return catalog;
}

void handCatalogToImages(const Element& element, const std::shared_ptr<StringProperty>& catalog)
{
    // The images share one catalog object. Image properties added after this call do not receive
    // it, so they must be parsed first.
    for (const auto& image : element.propertiesFor<ImageProperty>())
        image->setCatalog(catalog);
}

}  // namespace ondrix

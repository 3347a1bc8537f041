/*
 * Reads trait variations that carry colours and images of their own. Keyed nodes go to the
 * variation's colour rows and then to the tint colour lookup; attributes go to the image rows,
 * then "catalog", then the base. Images and catalog meet only in didProcess.
 */
#include "OndrixKit/Parsing/Elements/Controls/UK/UKColorVariationElement.h"

#include "OndrixKit/Parsing/Properties/Image/ImageProperty.h"
#include "OndrixKit/Parsing/Properties/Keyed/KeyedPropertyMaker.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

namespace ondrix {

// Every image gets the same shared catalog object. Without a "catalog" attribute the pointer
// handed over is null.
void handCatalogToImages(const Element& element, const std::shared_ptr<StringProperty>& catalog)
{
    for (const auto& image : element.propertiesFor<ImageProperty>())
        image->setCatalog(catalog);
}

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
        catalog_ = std::make_shared<StringProperty>(*this, value, attribute);
        // The catalog only serves the images, so it must not yield a line of its own.
        clearTrait(*catalog_, PropertyTraits::isEncodableProperty);
        return catalog_;
    }
    return UKColorVariationElement::propertyForAttribute(attribute, value);
}

void UKCatalogVariationElement::didProcess()
{
    // The hand-over waits until processing is done, so an image read before "catalog" gets it as
    // well.
    UKColorVariationElement::didProcess();
    handCatalogToImages(*this, catalog_);
}

}  // namespace ondrix

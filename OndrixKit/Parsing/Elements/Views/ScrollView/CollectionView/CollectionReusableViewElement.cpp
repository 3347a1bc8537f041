/*
 * Turns a reusable view's attributes into properties and builds the initializer list of its
 * generated class.
 */
#include "OndrixKit/Parsing/Elements/Views/ScrollView/CollectionView/CollectionReusableViewElement.h"

#include "OndrixKit/Parsing/Encoding/Constructors/FixedArgumentsConstructor.h"
#include "OndrixKit/Parsing/Encoding/Constructors/ViewConstructor.h"
#include "OndrixKit/Parsing/Properties/Base/AttributeProperty.h"

namespace ondrix {

std::shared_ptr<Property> CollectionReusableViewElement::propertyForAttribute(const AttributeType& attribute,
                                                                              const std::string& value)
{
    // Caught before the fallback, so the base class is not asked about the identifier and cannot
    // make an encodable property of it.
    if (attribute.attributeName() == "reuseIdentifier")
        return std::make_shared<NonEncodableAttributeProperty>(*this, value, attribute);
    return UKViewElement::propertyForAttribute(attribute, value);
}

std::vector<std::shared_ptr<ConstructorType>> CollectionReusableViewElement::makeConstructors(
    const EncodingContext& context)
{
    auto view = std::make_shared<ViewConstructor>(Constructor::Configuration::custom, context);
    // UIView already declares init(frame:) as a designated initializer, so Swift rejects a
    // subclass's own version without "override". Set here because the next line gives the pointer
    // away.
    view->setUsesOverridenDesignatedInitializer(true);
    return withCodingConstructor(std::move(view), *this, context);
}

}  // namespace ondrix

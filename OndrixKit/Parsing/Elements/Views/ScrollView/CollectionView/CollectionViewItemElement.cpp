/*
 * Models a collection view item whose nib details go into its initializer. Attribute parsing fills
 * two slots, and makeConstructors later hands them to the controller's constructor, so the
 * attributes must be read first.
 */
#include "OndrixKit/Parsing/Elements/Views/ScrollView/CollectionView/CollectionViewItemElement.h"

#include "OndrixKit/Parsing/Encoding/Constructors/FixedArgumentsConstructor.h"
#include "OndrixKit/Parsing/Encoding/Constructors/ViewControllerConstructor.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

namespace ondrix {

std::shared_ptr<Property> CollectionViewItemElement::propertyForAttribute(const AttributeType& attribute,
                                                                          const std::string& value)
{
    const std::string& name = attribute.attributeName();
    // Picks the member to fill, so both attributes share the code below; a null slot means that
    // the attribute is neither of them.
    std::shared_ptr<StringProperty>* slot = name == "nibName"               ? &nibName_
                                            : name == "nibBundleIdentifier" ? &nibBundleIdentifier_
                                                                            : nullptr;
    if (!slot)
        return GenericControllerElement::propertyForAttribute(attribute, value);
    *slot = std::make_shared<StringProperty>(*this, value, attribute);
    // Clearing the trait keeps the value from also being written as an assignment. The slot and
    // the caller share this one object, so the change holds for both.
    clearTrait(**slot, PropertyTraits::isEncodableProperty);
    return *slot;
}

std::vector<std::shared_ptr<ConstructorType>> CollectionViewItemElement::makeConstructors(const EncodingContext& context)
{
    auto controller = std::make_shared<ViewControllerConstructor>(Constructor::Configuration::custom, context);
    // Either slot is still null when its attribute was absent, and the constructor then writes nil
    // for that argument.
    controller->setNibName(nibName_);
    controller->setNibBundleIdentifier(nibBundleIdentifier_);
    return withCodingConstructor(std::move(controller), *this, context);
}

}  // namespace ondrix

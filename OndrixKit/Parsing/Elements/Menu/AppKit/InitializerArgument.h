#pragma once
// The attribute and keyed rows of menus and menu items whose values are arguments of the object's
// initializer, not statements of their own.

#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

namespace ondrix {

template <class T>
std::shared_ptr<Property> initializerArgument(const AttributeRow& row, const Element& element,
                                              const AttributeType& attribute, const std::string& value)
{
    auto property = attributeOf<T>(row, element, attribute, value);
    clearTrait(*property, PropertyTraits::isDefinesProperty);
    return property;
}

template <class T>
std::shared_ptr<Property> keyedInitializerArgument(const KeyedRow& row, const Element& element,
                                                   const Property::NodeRef& node, const std::string& key)
{
    auto property = keyedOf<T>(row, element, node, key);
    clearTrait(*property, PropertyTraits::isDefinesProperty);
    return property;
}

}  // namespace ondrix

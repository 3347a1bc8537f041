/*
 * Looks up attributes, keyed children and child tags in rows of data and makes the property or
 * element that the matching row names. Each lookup walks its rows in order, calls the maker of the
 * first match, then adjusts the traits of the result. A null result means that no row matched,
 * which leaves the name to the caller.
 */
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"

#include "OndrixKit/Parsing/Elements/Base/ModelCast.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/IntProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"


namespace ondrix {

void applyTraitEdits(Property& property, const TraitEdits& edits, const Element& element, const std::string& value)
{
    if (edits.setsControl)
        setTrait(property, PropertyTraits::isControlProperty, true);
    if (edits.clearsEncodable || (edits.clearsEncodableWhen && edits.clearsEncodableWhen(element, value)))
        clearTrait(property, PropertyTraits::isEncodableProperty);
    if (edits.setsDeprecated)
        setTrait(property, PropertyTraits::isDeprecatedProperty, true);
}

std::optional<std::string> memberName(std::string_view name)
{
    if (name.empty())
        return std::nullopt;
    return std::string(name);
}

// Requires row.defaultValue to be set, as it is read unchecked; attributeOf tests it first. A
// property that is none of the three classes keeps its default flag as its constructor left it.
std::shared_ptr<Property> madeWithDefault(const AttributeRow& row, std::shared_ptr<Property> made)
{
    const double wanted = *row.defaultValue;
    std::optional<bool> isDefault;
    if (const auto* flag = modelCast<const BoolProperty>(made.get()))
        isDefault = flag->boolValue() == (wanted != 0);
    else if (const auto* whole = modelCast<const IntProperty>(made.get()))
        isDefault = whole->intValue() && static_cast<double>(*whole->intValue()) == wanted;
    else if (const auto* real = modelCast<const FloatProperty>(made.get()))
        isDefault = real->floatValue() && *real->floatValue() == static_cast<float>(wanted);
    if (isDefault)
        setTrait(*made, PropertyTraits::isDefaultProperty, *isDefault);
    return made;
}

std::shared_ptr<Property> propertyFromTable(std::span<const AttributeRow> rows, const Element& element,
                                            const AttributeType& attribute, const std::string& value)
{
    const std::string& name = attribute.attributeName();
    for (const AttributeRow& row : rows) {
        if (row.attribute != name)
            continue;
        auto property = row.make(row, element, attribute, value);
        // Edits follow the maker because the constructor sets the class's own traits, which would
        // otherwise overwrite them.
        applyTraitEdits(*property, row.edits, element, value);
        if (row.availability)
            property->setAvailability(std::make_shared<Availability>(std::vector<AvailabilitySpec>{*row.availability}));
        return property;
    }
    return nullptr;
}

std::shared_ptr<Property> propertyFromTable(std::span<const KeyedRow> rows, const Element& element,
                                            const Property::NodeRef& node, const std::string& key)
{
    const std::string& tag = node->tag().name();
    for (const KeyedRow& row : rows) {
        // A row without a key takes any child with its tag, so it must stand after the rows that
        // name a key for the same tag; placed earlier, it would hide them.
        if (row.tag != tag || (!row.key.empty() && row.key != key))
            continue;
        auto property = row.make(row, element, node, key);
        // A keyed child has no value text, so a clearsEncodableWhen condition gets the key in its
        // place.
        applyTraitEdits(*property, row.edits, element, key);
        return property;
    }
    return nullptr;
}

std::shared_ptr<Element> elementFromTable(std::span<const ChildRow> rows, const Element::NodeRef& node,
                                          const Element::ContextRef& context)
{
    const std::string& tag = node->tag().name();
    for (const ChildRow& row : rows) {
        if (row.tag != tag)
            continue;
        auto element = row.make(node, context);
        auto traits = element->traits();
        // Only the listed bits are removed; the other traits set by the element's constructor
        // stay.
        traits.remove(row.clearedTraits);
        element->setTraits(traits);
        return element;
    }
    return nullptr;
}

}  // namespace ondrix

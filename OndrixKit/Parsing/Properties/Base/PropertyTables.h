#pragma once
// Parsing hooks as data. An element class lists, per hook, one row per attribute or child tag it reads:
// the property or element class made for it, the Swift member, the trait edits, an availability and, for
// plain enumerations, the table of words. The hook looks its name up, first row first, and hands every
// name the rows miss to its fallback, which stays code.

#include "OndrixKit/Parsing/Elements/Base/Element.h"
#include "OndrixKit/Parsing/Elements/Base/ElementMaker.h"
#include "OndrixKit/Parsing/Properties/Base/AttributeProperty.h"
#include "OndrixKit/Parsing/Properties/Base/ElementProperty.h"
#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace ondrix {

// What a row changes on the traits of the property it makes, after the property's own class set them.
struct TraitEdits {
    // Written on the control that owns the cell rather than through the cell.
    bool setsControl = false;
    // Kept for lookup only.
    bool clearsEncodable = false;
    // Cleared as well when this holds for the element and the value text.
    bool (*clearsEncodableWhen)(const Element& element, const std::string& value) = nullptr;
    // Parsed and shown as deprecated, never written.
    bool setsDeprecated = false;
};

// Applies the edits of a row to a property made for the value.
void applyTraitEdits(Property& property, const TraitEdits& edits, const Element& element, const std::string& value);

struct AttributeRow;
using AttributeMaker = std::shared_ptr<Property> (*)(const AttributeRow& row, const Element& element,
                                                     const AttributeType& attribute, const std::string& value);

// One attribute: its name, the maker of its property class, the Swift member (empty: the attribute's name),
// the trait edits, the words of a plain EnumerationProperty, a default value that marks the property
// isDefaultProperty (flags, whole numbers and reals) and an availability of the statement.
struct AttributeRow {
    std::string_view attribute;
    AttributeMaker make;
    std::string_view name = {};
    TraitEdits edits = {};
    const EnumerationProperty::Table* cases = nullptr;
    std::optional<double> defaultValue = std::nullopt;
    std::optional<AvailabilitySpec> availability = std::nullopt;
};

// The row's member name, none when the row leaves it to the attribute.
std::optional<std::string> memberName(std::string_view name);

template <class T>
concept NamedAttributeProperty =
    std::is_constructible_v<T, const Element&, std::string, const AttributeType&, std::optional<std::string>>;

// The maker of one property class. Classes that fix their member (the enumeration kinds that map their
// own words) are made without the row's name.
template <class T>
std::shared_ptr<Property> attributeOf(const AttributeRow& row, const Element& element, const AttributeType& attribute,
                                      const std::string& value);

// The property of the first row named like the attribute, its edits applied; none when no row is.
std::shared_ptr<Property> propertyFromTable(std::span<const AttributeRow> rows, const Element& element,
                                            const AttributeType& attribute, const std::string& value);

struct KeyedRow;
using KeyedMaker = std::shared_ptr<Property> (*)(const KeyedRow& row, const Element& element,
                                                 const Property::NodeRef& node, const std::string& key);

// One keyed child: its tag, its key (empty: any key), the maker, the member (empty: the key) and the edits.
struct KeyedRow {
    std::string_view tag;
    std::string_view key;
    KeyedMaker make;
    std::string_view name = {};
    TraitEdits edits = {};
};

template <class T>
    requires std::is_base_of_v<KeyedElementProperty, T>
std::shared_ptr<Property> keyedOf(const KeyedRow& row, const Element& element, const Property::NodeRef& node,
                                  const std::string& key)
{
    return makeProperty<T>(element, node, key, memberName(row.name));
}

// The property of the first row matching the child's tag and key, its edits applied; none when no row does.
std::shared_ptr<Property> propertyFromTable(std::span<const KeyedRow> rows, const Element& element,
                                            const Property::NodeRef& node, const std::string& key);

// One child tag: the maker of its element and the element traits cleared on what it makes.
struct ChildRow {
    std::string_view tag;
    ElementMaker make;
    ElementTraits clearedTraits = {};
};

// The element of the first row naming the child's tag; none when no row does.
std::shared_ptr<Element> elementFromTable(std::span<const ChildRow> rows, const Element::NodeRef& node,
                                          const Element::ContextRef& context);

// Makers of the property classes that take a default value.
std::shared_ptr<Property> madeWithDefault(const AttributeRow& row, std::shared_ptr<Property> made);

template <class T>
std::shared_ptr<Property> attributeOf(const AttributeRow& row, const Element& element, const AttributeType& attribute,
                                      const std::string& value)
{
    std::shared_ptr<T> property;
    if constexpr (NamedAttributeProperty<T>)
        property = std::make_shared<T>(element, value, attribute, memberName(row.name));
    else
        property = std::make_shared<T>(element, value, attribute);
    if constexpr (std::is_base_of_v<EnumerationProperty, T>) {
        if (row.cases)
            property->mapValue(*row.cases);
    }
    if (row.defaultValue)
        return madeWithDefault(row, std::move(property));
    return property;
}

// A document writes an attribute only where it differs from the object it archives; the object generated
// code makes with its Swift initializer may start otherwise. For an attribute the element's tag leaves out,
// this adds the property of the archived object's value (T made as the attribute pass makes it), tied to the
// element's node rather than to an attribute, and returns it; none when the tag has the attribute.
template <class T>
std::shared_ptr<T> addArchivedDefault(Element& element, std::string_view attribute, std::string value,
                                      std::optional<std::string> name = std::nullopt)
{
    if (element.node()->attributes().find(attribute))
        return nullptr;
    std::shared_ptr<T> property;
    if constexpr (std::is_constructible_v<T, const Element&, std::string, const AttributeType&, std::optional<std::string>>)
        property = std::make_shared<T>(element, std::move(value), AttributeType(attribute), std::move(name));
    else
        property = std::make_shared<T>(element, std::move(value), AttributeType(attribute));
    property->setAttribute(std::nullopt);
    element.properties().push_back(property);
    return property;
}

// "name = nil": what the archived object leaves empty and the initializer fills.
class NilProperty : public AttributeProperty {
public:
    NilProperty(const Element& element, std::string value, const AttributeType& attribute,
                std::optional<std::string> name = std::nullopt)
        : AttributeProperty(element, std::move(value), attribute, std::move(name)) {}

    SourceCode value(const EncodingContext&) override { return SourceCode::nil(); }
    using AttributeProperty::value;
};

}  // namespace ondrix

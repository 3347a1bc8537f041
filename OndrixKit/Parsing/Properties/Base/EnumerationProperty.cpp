/*
 * Turns an attribute's word into the name of a Swift enumeration case by looking it up in a static
 * table. The subclass constructors hand their table to mapValue(), which stores the case name and
 * adjusts the traits, or records an error built by missKind(). Later value(context) writes out
 * whatever name is stored, so the lookup or setEnumerationValue() has to come before encoding.
 */
#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"

#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

#include <array>

namespace ondrix {

namespace {

using Row = EnumerationProperty::Row;

// Only "scaleToFill" carries the default mark, so it alone sets isDefaultProperty.
constexpr std::array contentModes = {
    Row{"scaleToFill", "scaleToFill", true}, Row{"scaleAspectFit", "scaleAspectFit"},
    Row{"scaleAspectFill", "scaleAspectFill"}, Row{"redraw", "redraw"}, Row{"center", "center"}, Row{"top", "top"},
    Row{"bottom", "bottom"}, Row{"left", "left"}, Row{"right", "right"}, Row{"topLeft", "topLeft"},
    Row{"topRight", "topRight"}, Row{"bottomLeft", "bottomLeft"}, Row{"bottomRight", "bottomRight"},
};
constexpr std::array semantics = {
    Row{"playback", "playback"}, Row{"spatial", "spatial"}, Row{"forceLeftToRight", "forceLeftToRight"},
    Row{"forceRightToLeft", "forceRightToLeft"},
};
constexpr std::array symbolScales = {
    Row{"default", "default"}, Row{"small", "small"}, Row{"medium", "medium"}, Row{"large", "large"},
};
// The document's word and the Swift case differ here: "template" is stored as "alwaysTemplate".
// Both hierarchical words give "automatic", so only the attribute's text still tells them apart.
constexpr std::array renderingModes = {
    Row{"original", "alwaysOriginal"}, Row{"template", "alwaysTemplate"}, Row{"hierarchical", "automatic"},
    Row{"hierarchical-single", "automatic"},
};

}  // namespace

EnumerationProperty::EnumerationProperty(const Element& element, std::string value, const AttributeType& attribute,
                                         std::optional<std::string> name)
    : AttributeProperty(element, std::move(value), attribute, std::move(name))
{
}

SourceCode EnumerationProperty::value(const EncodingContext&)
{
    return SourceCode::enumerationValue(enumerationValue_);
}

void EnumerationProperty::mapValue(const Table& table)
{
    // Rows are tried in order and the first match ends the search, so a repeated word further down
    // would have no effect.
    for (const auto& row : table.rows) {
        if (row.word != value())
            continue;
        enumerationValue_ = row.caseName;
        if (row.isDefault)
            setTrait(*this, PropertyTraits::isDefaultProperty, true);
        if (!row.isEncodable)
            clearTrait(*this, PropertyTraits::isEncodableProperty);
        return;
    }
    // On a miss the case name and traits stay as they were. The recorded error makes
    // Property::codeUnitFor() mark the unit as having errors.
    addProcessingError(missKind(table.miss), std::string(table.file), table.line);
}

OndrixError::Kind EnumerationProperty::missKind(Miss miss) const
{
    switch (miss) {
    case Miss::unableToInitialize:
        return OndrixError::Kind::UnableToInitialize{simpleTypeNameOf(*this), value()};
    case Miss::unableToEncodeEnumeration:
        // Needs the attribute to be still set, because attribute() gives null after it was set to
        // none. The AttributeProperty constructor sets it, so a lookup made during construction
        // meets this.
        return OndrixError::Kind::UnableToEncodeEnumeration{*attribute(), value()};
    case Miss::unableToEncode:
        break;
    }
    // Reached for unableToEncode, the kind a table has when it names none, as with the four tables
    // here.
    return OndrixError::Kind::UnableToEncode{simpleTypeNameOf(*this), value()};
}

ContentModeProperty::ContentModeProperty(const Element& element, std::string value, const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    // Mapping happens in this body and not in the base constructor, because only now is the object
    // a ContentModeProperty, the class an error has to name.
    mapValue({contentModes, "OndrixKit/Parsing/Elements/View/Properties/ContentModeProperty", 43});
}

SemanticProperty::SemanticProperty(const Element& element, std::string value, const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    mapValue({semantics, "OndrixKit/Parsing/Elements/View/Properties/SemanticProperty", 25});
}

SymbolScaleProperty::SymbolScaleProperty(const Element& element, std::string value, const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    mapValue({symbolScales, "OndrixKit/Parsing/Elements/Views/Common/SymbolScaleProperty", 25});
}

RenderingModeProperty::RenderingModeProperty(const Element& element, std::string value, const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    mapValue({renderingModes, "OndrixKit/Parsing/Elements/Views/Common/RenderingModeProperty", 25});
}

}  // namespace ondrix

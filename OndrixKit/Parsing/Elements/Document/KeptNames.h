#pragma once
// Rows for attributes that the storyboard structure and the document's metadata keep without
// producing code.

#include "OndrixKit/Parsing/Properties/Base/AttributeProperty.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

namespace ondrix {

// A NonEncodableAttributeProperty: traits 0.
constexpr AttributeRow nonEncodableRow(std::string_view attribute)
{
    return {attribute, attributeOf<NonEncodableAttributeProperty>};
}

// An AttributeProperty without isEncodableProperty.
constexpr AttributeRow keptAttributeRow(std::string_view attribute)
{
    return {attribute, attributeOf<AttributeProperty>, {}, TraitEdits{.clearsEncodable = true}};
}

// A StringProperty without isEncodableProperty.
constexpr AttributeRow keptStringRow(std::string_view attribute)
{
    return {attribute, attributeOf<StringProperty>, {}, TraitEdits{.clearsEncodable = true}};
}

}  // namespace ondrix

#pragma once
// Tables of attributes and child tags that an element accepts and keeps without producing code: the
// storyboard structure and the document's metadata.

#include "OndrixKit/Parsing/Elements/Factory/ElementFactory.h"
#include "OndrixKit/Parsing/Properties/Base/AttributeType.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace ondrix {

class Property;

enum class KeptForm {
    // A NonEncodableAttributeProperty: traits 0.
    nonEncodable,
    // An AttributeProperty without isEncodableProperty.
    attribute,
    // A StringProperty without isEncodableProperty.
    string,
    // An AttributeProperty as made, encodable; nothing reaches it for code.
    encodableAttribute,
};

struct KeptAttributeRow {
    std::string_view name;
    KeptForm form;
};

struct KeptChildRow {
    std::string_view tag;
    ElementMaker make;
};

// The property of the first row naming the attribute; none when no row does.
std::shared_ptr<Property> keptAttributeProperty(std::span<const KeptAttributeRow> rows, const Element& element,
                                                const AttributeType& attribute, const std::string& value);
// The element of the first row naming the child's tag; none when no row does.
std::shared_ptr<Element> keptChildElement(std::span<const KeptChildRow> rows, const Element::NodeRef& node,
                                          const Element::ContextRef& context);

}  // namespace ondrix

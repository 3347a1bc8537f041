#pragma once
// A property whose value is the text of one XML attribute of its element.

#include "OndrixKit/Parsing/Properties/Base/Property.h"

namespace ondrix {

class Element;

class AttributeProperty : public EncodableProperty {
public:
    // The statement assigns `name`, or the attribute's name when none is given.
    AttributeProperty(const Element& element, std::string value, const AttributeType& attribute,
                      std::optional<std::string> name = std::nullopt);

    const std::string& value() const { return value_; }
    void setValue(std::string value) { value_ = std::move(value); }
    // The XML attribute name, also when the property's attribute was set to none afterwards.
    const std::string& name() const { return lastAttributeName(); }

private:
    std::string value_;
};

// An attribute that is kept for lookup and never produces code; traits 0.
class NonEncodableAttributeProperty : public AttributeProperty {
public:
    NonEncodableAttributeProperty(const Element& element, std::string value, const AttributeType& attribute);
};

}  // namespace ondrix

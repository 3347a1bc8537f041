#pragma once
// The name of an XML attribute. Text converts to one, and each Key enumeration of a property or element
// class gives one through its raw value.

#include <string>
#include <string_view>
#include <utility>

namespace ondrix {

class AttributeType {
public:
    AttributeType(std::string name) : name_(std::move(name)) {}
    AttributeType(std::string_view name) : name_(name) {}
    AttributeType(const char* name) : name_(name) {}

    const std::string& attributeName() const { return name_; }
    friend bool operator==(const AttributeType&, const AttributeType&) = default;

private:
    std::string name_;
};

// An attribute key of an element class.
struct ElementAttribute {
    std::string name;

    operator AttributeType() const { return AttributeType(name); }
    friend bool operator==(const ElementAttribute&, const ElementAttribute&) = default;
};

}  // namespace ondrix

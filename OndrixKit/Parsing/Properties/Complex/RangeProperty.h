/*
 * Declares a keyed property whose two numbers remain text until encoding, so either can be
 * replaced through its setter beforehand.
 */
#pragma once
// Keyed "range" children: NSMakeRange(location, length) with the numbers as written.

#include "OndrixKit/Parsing/Properties/Base/ElementProperty.h"

namespace ondrix {

class RangeProperty : public KeyedElementProperty {
public:
    using KeyedElementProperty::KeyedElementProperty;

    const std::string& location() const { return location_; }
    void setLocation(std::string location) { location_ = std::move(location); }
    const std::string& length() const { return length_; }
    void setLength(std::string length) { length_ = std::move(length); }

    // Takes the two range attributes itself and hands others, such as the key, to the base class.
    bool processAttribute(const AttributeType& attribute, const std::string& value) override;
    SourceCode value(const EncodingContext& context) override;

private:
    std::string location_;
    std::string length_;
};

}  // namespace ondrix

#pragma once
// A keyed "url" child: a URL from its text when that starts with a scheme ("file:///Applications/"),
// else a file URL from the path. The value is optional, as the path control's and path cell's "url" are.

#include "OndrixKit/Parsing/Properties/Base/ElementProperty.h"

namespace ondrix {

class URLProperty : public KeyedElementProperty {
public:
    using KeyedElementProperty::KeyedElementProperty;

    const std::string& string() const { return string_; }
    void setString(std::string string) { string_ = std::move(string); }

    bool processAttribute(const AttributeType& attribute, const std::string& value) override;
    SourceCode value(const EncodingContext& context) override;

private:
    std::string string_;
};

}  // namespace ondrix

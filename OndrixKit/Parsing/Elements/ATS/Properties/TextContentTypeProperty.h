#pragma once
// "contentType" of AppKit text fields and text views: the kind of text, for automatic filling. Its
// statement always stands inside a macOS 11.0 check.

#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"

namespace ondrix {

class TextContentTypeProperty : public EnumerationProperty {
public:
    TextContentTypeProperty(const Element& element, std::string value, const AttributeType& attribute);
};

}  // namespace ondrix

#pragma once
// The text settings many tags share: alignment, line break mode and base writing direction. Owners
// choose the attribute; each class maps its words when it is made and assigns the attribute's member.

#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"

namespace ondrix {

class TextAlignmentProperty : public EnumerationProperty {
public:
    TextAlignmentProperty(const Element& element, std::string value, const AttributeType& attribute);
};

class LineBreakModeProperty : public EnumerationProperty {
public:
    LineBreakModeProperty(const Element& element, std::string value, const AttributeType& attribute);

    // The value asked for truncation at the tail, the default of UIKit labels and buttons.
    bool isTailTruncation() const { return isTailTruncation_; }

private:
    bool isTailTruncation_ = false;
};

class BaseWritingDirectionProperty : public EnumerationProperty {
public:
    BaseWritingDirectionProperty(const Element& element, std::string value, const AttributeType& attribute);
};

}  // namespace ondrix

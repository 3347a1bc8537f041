/*
 * Declares a property that holds both coordinates as text from attribute processing until
 * encoding, so a setter can replace either one in between.
 */
#pragma once
// "point" children: CGPoint(x:y:) with the numbers as written.

#include "OndrixKit/Parsing/Properties/Base/ElementProperty.h"

namespace ondrix {

class PointProperty : public ElementProperty {
public:
    using ElementProperty::ElementProperty;

    const std::string& x() const { return x_; }
    void setX(std::string x) { x_ = std::move(x); }
    const std::string& y() const { return y_; }
    void setY(std::string y) { y_ = std::move(y); }

    bool processAttribute(const AttributeType& attribute, const std::string& value) override;
    SourceCode value(const EncodingContext& context) override;

private:
    // Both stay empty until an attribute or a setter fills them.
    std::string x_;
    std::string y_;
};

}  // namespace ondrix

#pragma once
// A "rect" child that stands for one rectangle property of its parent (a view's frame): four optional
// numbers written as CGRect(x:y:width:height:).

#include "OndrixKit/Parsing/Encoding/SourceCode.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyElement.h"

namespace ondrix {

class EncodingContext;
class FloatProperty;

class RectElement : public PropertyElement {
public:
    using PropertyElement::PropertyElement;

    const std::shared_ptr<FloatProperty>& x() const { return x_; }
    void setX(std::shared_ptr<FloatProperty> x) { x_ = std::move(x); }
    const std::shared_ptr<FloatProperty>& y() const { return y_; }
    void setY(std::shared_ptr<FloatProperty> y) { y_ = std::move(y); }
    const std::shared_ptr<FloatProperty>& width() const { return width_; }
    void setWidth(std::shared_ptr<FloatProperty> width) { width_ = std::move(width); }
    const std::shared_ptr<FloatProperty>& height() const { return height_; }
    void setHeight(std::shared_ptr<FloatProperty> height) { height_ = std::move(height); }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;

    // The rectangle from the coordinates present; each missing one is an encoding error of the element.
    SourceCode rectValue(const EncodingContext& context);

private:
    std::shared_ptr<FloatProperty> x_;
    std::shared_ptr<FloatProperty> y_;
    std::shared_ptr<FloatProperty> width_;
    std::shared_ptr<FloatProperty> height_;
};

}  // namespace ondrix

#pragma once
// A "rect" child that stands for one rectangle property of its parent (a view's frame): four optional
// numbers written as CGRect(x:y:width:height:) by its property encoder.

#include "OndrixKit/Parsing/Properties/Base/PropertyElement.h"

namespace ondrix {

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
    // A RectPropertyEncoder assigning the rectangle to propertyName.
    std::shared_ptr<PropertyEncoderType> makeEncoder(const EncodingContext& context) override;

private:
    std::shared_ptr<FloatProperty> x_;
    std::shared_ptr<FloatProperty> y_;
    std::shared_ptr<FloatProperty> width_;
    std::shared_ptr<FloatProperty> height_;
};

}  // namespace ondrix

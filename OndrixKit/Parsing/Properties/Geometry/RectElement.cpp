/*
 * Builds a rectangle from up to four float properties created as the tag's attributes arrive. Each
 * property is both returned to the caller and kept in a member, and encoding later walks those
 * members in argument order.
 */
#include "OndrixKit/Parsing/Properties/Geometry/RectElement.h"

#include "OndrixKit/Parsing/Properties/Primitive/EncodingErrors.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StructureValue.h"

namespace ondrix {

std::shared_ptr<Property> RectElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    const auto& name = attribute.attributeName();
    if (name == "key")
        return std::make_shared<StringProperty>(*this, value, attribute);
    // Picks the member to fill by address; null means the name is not a coordinate and belongs to
    // the base class.
    auto* field = name == "x" ? &x_ : name == "y" ? &y_ : name == "width" ? &width_ : name == "height" ? &height_
                                                                                                         : nullptr;
    if (!field)
        return PropertyElement::propertyForAttribute(attribute, value);
    *field = std::make_shared<FloatProperty>(*this, value, attribute);
    // The caller and this element share the same object, so a change made through one is seen by
    // the other.
    return *field;
}

SourceCode RectElement::rectValue(const EncodingContext& context)
{
    // The order here is the argument order of CGRect, and each entry carries the line its own
    // error is reported with.
    const struct {
        const char* label;
        const std::shared_ptr<FloatProperty>& field;
        int line;
    } coordinates[] = {{"x", x_, 24}, {"y", y_, 29}, {"width", width_, 34}, {"height", height_, 39}};
    std::vector<SourceCode> arguments;
    for (const auto& [label, field, line] : coordinates) {
        if (field)
            arguments.push_back(SourceCode::expand("[*]: [*]", {SourceCode::argumentLabel(label), field->value(context)}));
        else
            addEncodingErrorOnce(*this, OndrixError::Kind::MissedAttribute{label, node()},
                                 "OndrixKit/Parsing/Properties/Complex/Elements/RectPropertyEncoder", line);
    }
    return SourceCode::systemClassName("CGRect") + SourceCode::leftParenthesis() +
           joined(arguments, listSeparator()) + SourceCode::rightParenthesis();
}

}  // namespace ondrix

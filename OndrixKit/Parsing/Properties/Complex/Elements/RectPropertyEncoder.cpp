/*
 * Builds the CGRect expression for a rect element, coordinate by coordinate in initializer order.
 * A missing coordinate and an unwritable one are treated differently: the first shortens the
 * argument list, the second cancels the expression.
 */
#include "OndrixKit/Parsing/Properties/Complex/Elements/RectPropertyEncoder.h"

#include "OndrixKit/Parsing/Properties/Complex/Elements/RectElement.h"
#include "OndrixKit/Parsing/Properties/Primitive/EncodingErrors.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StructureValue.h"

#include <iterator>

namespace ondrix {

RectPropertyEncoder::RectPropertyEncoder(const EncodingContext& context, std::shared_ptr<RectElement> element,
                                         std::string propertyName)
    : KeyedPropertyEncoder(context, std::move(element), std::move(propertyName))
{
}

SourceCode RectPropertyEncoder::encodeValue()
{
    auto rect = elementAs<RectElement>();
    // The fields are references into the element, so rect must stay alive while this table is
    // used.
    const struct {
        const char* label;
        const std::shared_ptr<FloatProperty>& field;
        int line;
    } coordinates[] = {{"x", rect->x(), 24}, {"y", rect->y(), 29}, {"width", rect->width(), 34},
                       {"height", rect->height(), 39}};
    constexpr const char* encoderFile = "OndrixKit/Parsing/Properties/Complex/Elements/RectPropertyEncoder";
    std::vector<SourceCode> arguments;
    arguments.reserve(std::size(coordinates));
    bool isRefused = false;
    for (const auto& [label, field, line] : coordinates) {
        if (field) {
            // Recorded on the rectangle, whose statement it leaves out.
            const auto number = numberCode(*rect, zeroNormalized(field->value()), encoderFile, line);
            // The loop goes on after a refusal, so the remaining coordinates are still checked and
            // their errors recorded in the same pass.
            isRefused = isRefused || number.isEmpty();
            const auto argument = SourceCode::argumentLabel(label);
            arguments.push_back(SourceCode::expand("[*]: [*]", {&argument, &number}));
        } else
            addEncodingErrorOnce(*rect, OndrixError::Kind::MissedAttribute{label, rect->node()}, encoderFile, line);
    }
    // With x, y and width present but no height, three arguments are written; with a height that
    // is not a number, nothing is.
    if (isRefused)
        return SourceCode::empty();
    const auto type = SourceCode::systemClassName("CGRect");
    const auto list = joined(arguments, listSeparator());
    return SourceCode::expand("[*]([*])", {&type, &list});
}

}  // namespace ondrix

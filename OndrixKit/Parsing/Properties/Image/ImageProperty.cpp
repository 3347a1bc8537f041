/*
 * Encodes an image attribute by making a short-lived encoder from the current fields, so values
 * set by the owner before encoding take effect. The assignment is built first, is marked if an
 * enumeration case was refused, and may be followed by a second statement for template images.
 */
#include "OndrixKit/Parsing/Properties/Image/ImageProperty.h"

#include "OndrixKit/Parsing/Elements/Base/ElementContext.h"
#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"
#include "OndrixKit/Parsing/Properties/Image/ImageEncoder.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

namespace ondrix {

ImageProperty::ImageProperty(const Element& element, std::string value, const AttributeType& attribute,
                             std::optional<std::string> name)
    : AttributeProperty(element, std::move(value), attribute, std::move(name))
{
}

SourceCode ImageProperty::value(const EncodingContext&)
{
    return ImageEncoder(value(), context()->runtime(), catalog_, renderingMode_, symbolScale_).imageCode().expression;
}

std::vector<CodeUnitPtr> ImageProperty::codeUnits(const EncodingContext& context)
{
    // The assignment must stay first in the list, as the marking below goes through front().
    std::vector<CodeUnitPtr> units{codeUnitFor(statementValue(value(context)), availability())};
    // The parameter hides the member function context(), so the runtime has to be reached through
    // this->.
    if (ImageEncoder(value(), this->context()->runtime(), catalog_, renderingMode_, symbolScale_).hasRefusedCase()) {
        for (const auto& line : units.front()->identities())
            line->setHasErrors(true);
    }
    const bool isTemplate = renderingMode_ && renderingMode_->enumerationValue() == "alwaysTemplate";
    // The AppKit expression carries no rendering mode, so the template flag needs its own
    // statement. That statement names a member, which is why only property expressions qualify.
    if (this->context()->runtime() == TargetRuntime::macOS && isTemplate &&
        expression().kind() == Expression::Kind::property) {
        units.push_back(codeUnitFor(SourceCode::expand("[*]?.[*] = true", {SourceCode::propertyName(expression().name()),
                                                                          SourceCode::propertyName("isTemplate")}),
                                    nullptr));
    }
    return units;
}

}  // namespace ondrix

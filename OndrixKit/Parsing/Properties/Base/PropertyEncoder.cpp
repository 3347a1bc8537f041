/*
 * Turns an element that stands for one parent property into code units. encodeUnits() asks
 * encodeUnit() for a single unit, which takes its text from code(), which in turn falls back on
 * encodeValue(), so a subclass overrides just the step it changes.
 */
#include "OndrixKit/Parsing/Properties/Base/PropertyEncoder.h"

#include "OndrixKit/Parsing/Elements/Base/Element.h"

namespace ondrix {

PropertyEncoder::PropertyEncoder(const EncodingContext& context, std::shared_ptr<Element> element)
    : context_(context), element_(std::move(element))
{
}

SourceCode PropertyEncoder::encodeValue()
{
    return SourceCode::empty();
}

SourceCode PropertyEncoder::code()
{
    return encodeValue();
}

std::vector<CodeUnitPtr> PropertyEncoder::encodeUnits()
{
    return {encodeUnit()};
}

CodeUnitPtr PropertyEncoder::encodeUnit()
{
    // code() has to run before the error check below: writing the value can itself record encoding
    // errors, and they would be missed if the check came first.
    auto identity = SourceIdentity::make(element_->nodeID(), std::nullopt, code());
    // A value that one of the element's properties refused leaves the line unusable too.
    identity->setHasErrors(!element_->allEncodingErrors().empty());
    if (availability_)
        return std::make_shared<AvailabilityCodeUnit>(std::move(identity), availability_);
    return std::make_shared<CodeUnit>(std::move(identity));
}

KeyedPropertyEncoder::KeyedPropertyEncoder(const EncodingContext& context, std::shared_ptr<Element> element,
                                           std::string propertyName)
    : PropertyEncoder(context, std::move(element)), propertyName_(std::move(propertyName))
{
}

SourceCode KeyedPropertyEncoder::code()
{
    return SourceCode::expand("[*] = [*]", {SourceCode::propertyName(propertyName_), encodeValue()});
}

}  // namespace ondrix

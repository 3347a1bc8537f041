/*
 * Writes a date either without arguments or from an interval that is kept as text until encoding.
 */
#include "OndrixKit/Parsing/Properties/Primitive/DateProperty.h"

#include "OndrixKit/Parsing/Properties/Primitive/EncodingErrors.h"
#include "OndrixKit/Parsing/Properties/Primitive/StructureValue.h"

namespace ondrix {

bool DateProperty::processAttribute(const AttributeType& attribute, const std::string& value)
{
    return storeAttribute(attribute, value, {{"timeIntervalSinceReferenceDate", &timeIntervalSinceReferenceDate_}}) ||
           KeyedElementProperty::processAttribute(attribute, value);
}

SourceCode DateProperty::value(const EncodingContext&)
{
    // The flag wins over a stored interval, which is then not even checked, so a bad one goes
    // unreported.
    if (shouldUseCurrentDate_)
        return structureValue("Date", {});
    const auto interval = numberCode(*this, timeIntervalSinceReferenceDate_,
                                     "OndrixKit/Parsing/Properties/Primitive/DateProperty", 18);
    // numberCode has already recorded the problem; stopping here avoids a date written with an
    // argument label but no number.
    if (interval.isEmpty())
        return SourceCode::empty();
    return structureValue("Date", {{"timeIntervalSinceReferenceDate", interval}});
}

}  // namespace ondrix

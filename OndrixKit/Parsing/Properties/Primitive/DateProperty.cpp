#include "OndrixKit/Parsing/Properties/Primitive/DateProperty.h"

#include "OndrixKit/Parsing/Properties/Primitive/StructureValue.h"

namespace ondrix {

bool DateProperty::processAttribute(const AttributeType& attribute, const std::string& value)
{
    if (attribute.attributeName() != "timeIntervalSinceReferenceDate")
        return KeyedElementProperty::processAttribute(attribute, value);
    timeIntervalSinceReferenceDate_ = value;
    return true;
}

SourceCode DateProperty::value(const EncodingContext&)
{
    if (shouldUseCurrentDate_)
        return structureValue("Date", {});
    return structureValue("Date", {{"timeIntervalSinceReferenceDate",
                                    SourceCode::numericValue(timeIntervalSinceReferenceDate_)}});
}

}  // namespace ondrix

/*
 * Maps the kind of text a field holds to an enumeration member while the property is being
 * constructed. The availability is attached in the same step, whether or not the word is found.
 */
#include "OndrixKit/Parsing/Elements/ATS/Properties/TextContentTypeProperty.h"

#include <array>

namespace ondrix {

namespace {

using Row = EnumerationProperty::Row;

// Document word first, written member second; here the two are the same.
constexpr std::array contentTypes = {
    Row{"username", "username"},
    Row{"password", "password"},
    Row{"oneTimeCode", "oneTimeCode"},
};
constexpr EnumerationProperty::Table contentTypeTable{
    contentTypes, "OndrixKit/Parsing/Elements/ATS/Properties/TextContentTypeProperty", 20};

}  // namespace

TextContentTypeProperty::TextContentTypeProperty(const Element& element, std::string value,
                                                 const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    // Set before the lookup: an unknown word is still written, inside the check.
    setAvailability(std::make_shared<Availability>(std::vector<AvailabilitySpec>{AvailabilitySpec::macOS_11_0}));
    mapValue(contentTypeTable);
}

}  // namespace ondrix

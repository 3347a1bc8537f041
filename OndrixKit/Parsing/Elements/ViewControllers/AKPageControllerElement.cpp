/*
 * Extends the AppKit view controller element with a single enumeration attribute,
 * "transitionStyle", looked up in a constant table before any other attribute goes to the base
 * class.
 */
#include "OndrixKit/Parsing/Elements/ViewControllers/AKPageControllerElement.h"

#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"

#include <array>

namespace ondrix {

namespace {

using Row = EnumerationProperty::Row;

constexpr std::array transitionStyles = {Row{"stackBook", "stackBook"}, Row{"horizontalStrip", "horizontalStrip"}};
// The table refers to the rows above rather than copying them, so they need static storage. A
// value matching neither row is reported as an enumeration that cannot be encoded.
constexpr EnumerationProperty::Table transitionStyleTable{
    transitionStyles, "OndrixKit/Parsing/Elements/ViewControllers/AKPageControllerElement", 20,
    EnumerationProperty::Miss::unableToEncodeEnumeration};

constexpr AttributeRow attributes[] = {
    {"transitionStyle", attributeOf<EnumerationProperty>, {}, {}, &transitionStyleTable},
};

}  // namespace

std::shared_ptr<Property> AKPageControllerElement::propertyForAttribute(const AttributeType& attribute,
                                                                        const std::string& value)
{
    // A null result means the attribute has no row here, so the base class still gets its chance,
    // for example with "nibName".
    if (auto property = propertyFromTable(attributes, *this, attribute, value))
        return property;
    return AKViewControllerElement::propertyForAttribute(attribute, value);
}

}  // namespace ondrix

/*
 * Adds the AppKit attributes of a view to those ViewElement reads. A lookup in one table picks the
 * property class for the attribute, and a name the table lacks is passed on to ViewElement.
 */
#include "OndrixKit/Parsing/Elements/View/AKViewElement.h"

#include "OndrixKit/Parsing/Elements/View/Properties/AppearanceTypeProperty.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

#include <array>

namespace ondrix {

namespace {

using Row = EnumerationProperty::Row;

constexpr std::array focusRingTypes = {Row{"none", "none"}, Row{"exterior", "exterior"}};
// The table travels with its row below, so the property can match the text against the accepted
// values; the file and number give the position reported for a value that is not among them.
constexpr EnumerationProperty::Table focusRingTypeTable{focusRingTypes,
                                                        "OndrixKit/Parsing/Elements/View/AKViewElement", 30,
                                                        EnumerationProperty::Miss::unableToEncodeEnumeration};

constexpr AttributeRow attributes[] = {
    {"wantsLayer", attributeOf<BoolProperty>},
    {"toolTip", attributeOf<StringProperty>},
    {"focusRingType", attributeOf<EnumerationProperty>, {}, {}, &focusRingTypeTable},
    {"appearanceType", attributeOf<AppearanceTypeProperty>},
};

}  // namespace

std::shared_ptr<Property> AKViewElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    // The table is asked first, so a row here takes precedence over a ViewElement attribute of the
    // same name.
    if (auto property = propertyFromTable(attributes, *this, attribute, value))
        return property;
    return ViewElement::propertyForAttribute(attribute, value);
}

}  // namespace ondrix

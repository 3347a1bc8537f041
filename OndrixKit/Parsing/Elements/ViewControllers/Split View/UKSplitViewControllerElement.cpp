/*
 * Maps the split view controller's attributes through one table, and leaves to the generic
 * controller whatever the table does not produce. Display modes go through a second table that
 * turns document names into Swift cases.
 */
#include "OndrixKit/Parsing/Elements/ViewControllers/Split View/UKSplitViewControllerElement.h"

#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"

#include <array>

namespace ondrix {

namespace {

using Row = EnumerationProperty::Row;

// The document's short names come first and the Swift cases second, so "beside" becomes
// oneBesideSecondary and "twoOver" becomes twoOverSecondary.
constexpr std::array displayModes = {
    Row{"secondaryOnly", "secondaryOnly"},        Row{"beside", "oneBesideSecondary"},
    Row{"over", "oneOverSecondary"},              Row{"twoBeside", "twoBesideSecondary"},
    Row{"twoOver", "twoOverSecondary"},           Row{"twoDisplace", "twoDisplaceSecondary"},
};
constexpr EnumerationProperty::Table displayModeTable{
    displayModes, "OndrixKit/Parsing/Elements/ViewControllers/Split View/UKSplitViewControllerElement", __LINE__};

// "allowDoubleColumnStyle" is recognized but has its encodable trait cleared, so it yields no
// statement. The display mode row points to its table above and carries iOS 14 availability, the
// release that introduced these case names.
constexpr AttributeRow splitRows[] = {
    {"presentsWithGesture", attributeOf<BoolProperty>, {}, {}, nullptr, 1},
    {"preferredPrimaryColumnWidthFraction", attributeOf<FloatProperty>},
    {"maximumPrimaryColumnWidth", attributeOf<FloatProperty>},
    {"minimumPrimaryColumnWidth", attributeOf<FloatProperty>},
    {"allowDoubleColumnStyle", attributeOf<BoolProperty>, {}, {.clearsEncodable = true}},
    {"preferredDisplayMode", attributeOf<EnumerationProperty>, {}, {}, &displayModeTable, std::nullopt,
     AvailabilitySpec::iOS_14_0},
};

}  // namespace

std::shared_ptr<Property> UKSplitViewControllerElement::propertyForAttribute(const AttributeType& attribute,
                                                                             const std::string& value)
{
    if (auto property = propertyFromTable(splitRows, *this, attribute, value))
        return property;
    return UKGenericControllerElement::propertyForAttribute(attribute, value);
}

}  // namespace ondrix

/*
 * Looks up the settings of a progress indicator in one table and leaves unlisted attributes to the
 * general AppKit view. The class name it reports depends on the target runtime of the document,
 * but the lookup does not.
 */
#include "OndrixKit/Parsing/Elements/Controls/ProgressIndicatorElement.h"

#include "OndrixKit/Parsing/Elements/Controls/Cells/CellElement.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"

#include <array>

namespace ondrix {

namespace {

using Row = EnumerationProperty::Row;

constexpr std::array styles = {Row{"bar", "bar"}, Row{"spinning", "spinning"}};
constexpr EnumerationProperty::Table styleTable{styles,
                                                "OndrixKit/Parsing/Elements/Controls/ProgressIndicatorElement", 20,
                                                EnumerationProperty::Miss::unableToEncodeEnumeration};

// The third entry is the name to write when it differs from the attribute: "bezeled" is written as
// isBezeled, while "minValue" keeps its name. In the style row the two empty entries just hold the
// places before the table. The control size borrows the property type of cells, although this view
// has none.
constexpr AttributeRow attributes[] = {
    {"minValue", attributeOf<FloatProperty>},
    {"maxValue", attributeOf<FloatProperty>},
    {"doubleValue", attributeOf<FloatProperty>},
    {"bezeled", attributeOf<BoolProperty>, "isBezeled"},
    {"indeterminate", attributeOf<BoolProperty>, "isIndeterminate"},
    {"displayedWhenStopped", attributeOf<BoolProperty>, "isDisplayedWhenStopped"},
    {"controlSize", attributeOf<CellElement::ControlSizeProperty>},
    {"style", attributeOf<EnumerationProperty>, {}, {}, &styleTable},
};

}  // namespace

std::string ProgressIndicatorElement::systemClassName() const
{
    // Every runtime other than macOS gets the plain view class.
    return context()->runtime() == TargetRuntime::macOS ? "NSProgressIndicator" : "NSView";
}

std::shared_ptr<Property> ProgressIndicatorElement::propertyForAttribute(const AttributeType& attribute,
                                                                         const std::string& value)
{
    if (auto property = propertyFromTable(attributes, *this, attribute, value))
        return property;
    return AKViewElement::propertyForAttribute(attribute, value);
}

}  // namespace ondrix

/*
 * Turns the attributes of an NSBrowser into properties through one table. Most rows use a stock
 * property class, while the default column width and the resizing type need handling of their own.
 * A name without a row goes on to AKControlElement, so shared control attributes need no rows
 * here.
 */
#include "OndrixKit/Parsing/Elements/Controls/BrowserElement.h"

#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/IntProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

#include <array>

namespace ondrix {

namespace {

using Row = EnumerationProperty::Row;

// The document's word comes first and the enum case written for it second, so "auto" gives
// autoColumnResizing.
constexpr std::array resizingTypes = {Row{"auto", "autoColumnResizing"}};
constexpr EnumerationProperty::Table resizingTypeTable{resizingTypes,
                                                       "OndrixKit/Parsing/Elements/Controls/BrowserElement",
                                                       20, EnumerationProperty::Miss::unableToInitialize};

// The default column width is set through a method, not a property.
std::shared_ptr<Property> defaultColumnWidth(const AttributeRow& row, const Element& element,
                                             const AttributeType& attribute, const std::string& value)
{
    // Parsing stays with FloatProperty; swapping the expression afterwards changes just how the
    // value is written, as a call to setDefaultColumnWidth in place of an assignment.
    auto width = attributeOf<FloatProperty>(row, element, attribute, value);
    width->setExpression(Property::Expression::method("setDefaultColumnWidth"));
    return width;
}

// A third entry replaces the name used in code: "titled" is written as isTitled, while
// "separatesColumns" keeps its own name.
constexpr AttributeRow attributes[] = {
    {"maxVisibleColumns", attributeOf<IntProperty>},
    {"titled", attributeOf<BoolProperty>, "isTitled"},
    {"separatesColumns", attributeOf<BoolProperty>},
    {"sendsActionOnArrowKeys", attributeOf<BoolProperty>},
    {"allowsEmptySelection", attributeOf<BoolProperty>},
    {"hasHorizontalScroller", attributeOf<BoolProperty>},
    {"allowsTypeSelect", attributeOf<BoolProperty>},
    {"allowsBranchSelection", attributeOf<BoolProperty>},
    {"allowsMultipleSelection", attributeOf<BoolProperty>},
    {"minColumnWidth", attributeOf<FloatProperty>},
    {"columnsAutosaveName", attributeOf<StringProperty>},
    {"defaultColumnWidth", defaultColumnWidth},
    {"columnResizingType", attributeOf<BrowserElement::ColumnResizingTypeProperty>},
};

}  // namespace

BrowserElement::ColumnResizingTypeProperty::ColumnResizingTypeProperty(const Element& element, std::string value,
                                                                       const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    // Runs after the base constructor has taken the value, which the table lookup then needs.
    mapValue(resizingTypeTable);
}

std::shared_ptr<Property> BrowserElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    if (auto property = propertyFromTable(attributes, *this, attribute, value))
        return property;
    return AKControlElement::propertyForAttribute(attribute, value);
}

}  // namespace ondrix

/*
 * Turns the attributes of a slider cell into typed properties that are written on the slider, not
 * on its cell. An attribute is looked up in the local table first and goes to CellElement on a
 * miss. Numbers and flags get the control trait from their table row as they are made. The two
 * enumerated settings translate their value in their constructors and get the trait later, in
 * didProcess.
 */
#include "OndrixKit/Parsing/Elements/Controls/Cells/SliderCellElement.h"

#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"

#include <array>

namespace ondrix {

namespace {

using Row = EnumerationProperty::Row;
using Miss = EnumerationProperty::Miss;

constexpr std::string_view sliderCellFile = "OndrixKit/Parsing/Elements/Controls/Cells/SliderCellElement";

// The archived "left" becomes the case leading and "right" becomes trailing, while "above" and
// "below" keep their names. The level-indicator cell builds its tick-mark property from the same
// type, so a change to these rows alters both controls.
constexpr std::array tickMarkPositions = {
    Row{"above", "above"}, Row{"below", "below"}, Row{"right", "trailing"}, Row{"left", "leading"}};
constexpr EnumerationProperty::Table tickMarkPositionTable{tickMarkPositions, sliderCellFile, 20,
                                                           Miss::unableToInitialize};

constexpr std::array sliderTypes = {Row{"linear", "linear"}, Row{"circular", "circular"}};
constexpr EnumerationProperty::Table sliderTypeTable{sliderTypes, sliderCellFile, 30, Miss::unableToInitialize};

constexpr TraitEdits control{.setsControl = true};

constexpr AttributeRow attributes[] = {
    {"tickMarkPosition", attributeOf<SliderCellElement::TickMarkPositionProperty>},
    {"sliderType", attributeOf<SliderCellElement::SliderTypeProperty>},
    {"maxValue", attributeOf<FloatProperty>, {}, control},
    {"minValue", attributeOf<FloatProperty>, {}, control},
    {"allowsTickMarkValuesOnly", attributeOf<BoolProperty>, {}, control},
    {"numberOfTickMarks", attributeOf<IntProperty>, {}, control},
};

}  // namespace

SliderCellElement::TickMarkPositionProperty::TickMarkPositionProperty(const Element& element, std::string value,
                                                                      const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    mapValue(tickMarkPositionTable);
}

SliderCellElement::SliderTypeProperty::SliderTypeProperty(const Element& element, std::string value,
                                                          const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    mapValue(sliderTypeTable);
}

std::shared_ptr<Property> SliderCellElement::propertyForAttribute(const AttributeType& attribute,
                                                                  const std::string& value)
{
    if (auto property = propertyFromTable(attributes, *this, attribute, value))
        return property;
    return CellElement::propertyForAttribute(attribute, value);
}

void SliderCellElement::didProcess()
{
    CellElement::didProcess();
    // The table rows of these two properties carry no control edit, so without the marks set here
    // they would be written through the cell.
    markFirstAsControl<TickMarkPositionProperty>();
    markFirstAsControl<SliderTypeProperty>();
}

}  // namespace ondrix

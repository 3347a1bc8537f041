/*
 * Reads a level indicator and its cell into properties written on the indicator. The indicator
 * handles its own flag and fill colours and adopts the cell, which handles values, tick marks and
 * style. Both classes try a local table before their fallback. The cell's rows all carry the
 * control trait, and its didProcess adds the trait to the editable flag, which has no row here.
 */
#include "OndrixKit/Parsing/Elements/Controls/LevelIndicatorElement.h"

#include "OndrixKit/Parsing/Elements/Controls/Cells/SliderCellElement.h"
#include "OndrixKit/Parsing/Elements/View/KeyedPropertyMaker.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Complex/ColorProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"

#include <array>

namespace ondrix {

namespace {

using Row = EnumerationProperty::Row;

// These three styles keep their archived names as case names. A style outside the list is a miss,
// handled as unableToEncodeEnumeration.
constexpr std::array styles = {
    Row{"rating", "rating"}, Row{"relevancy", "relevancy"}, Row{"continuousCapacity", "continuousCapacity"}};
constexpr EnumerationProperty::Table styleTable{styles,
                                                "OndrixKit/Parsing/Elements/Controls/LevelIndicatorCellElement", 20,
                                                EnumerationProperty::Miss::unableToEncodeEnumeration};

constexpr TraitEdits control{.setsControl = true};

// Rows of the indicator itself need no control edit; that trait redirects properties which are
// read from a cell.
constexpr AttributeRow attributes[] = {
    {"drawsTieredCapacityLevels", attributeOf<BoolProperty>},
};

constexpr KeyedRow keyedChildren[] = {
    {"color", "fillColor", keyedOf<ColorProperty>},
    {"color", "warningFillColor", keyedOf<ColorProperty>},
    {"color", "criticalFillColor", keyedOf<ColorProperty>},
};

// The tick-mark position reuses the slider cell's property type, so "left" is written as leading
// here too. Its control trait comes from the row, whereas the slider cell sets it in didProcess;
// this cell's didProcess does not mark it.
constexpr AttributeRow cellAttributes[] = {
    {"minValue", attributeOf<FloatProperty>, {}, control},
    {"maxValue", attributeOf<FloatProperty>, {}, control},
    {"warningValue", attributeOf<FloatProperty>, {}, control},
    {"criticalValue", attributeOf<FloatProperty>, {}, control},
    {"numberOfTickMarks", attributeOf<IntProperty>, {}, control},
    {"numberOfMajorTickMarks", attributeOf<IntProperty>, {}, control},
    {"levelIndicatorStyle", attributeOf<EnumerationProperty>, {}, control, &styleTable},
    {"tickMarkPosition", attributeOf<SliderCellElement::TickMarkPositionProperty>, {}, control},
};

}  // namespace

std::shared_ptr<Property> LevelIndicatorElement::propertyForAttribute(const AttributeType& attribute,
                                                                      const std::string& value)
{
    if (auto property = propertyFromTable(attributes, *this, attribute, value))
        return property;
    return AKControlElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Property> LevelIndicatorElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    if (auto property = propertyFromTable(keyedChildren, *this, node, key))
        return property;
    return makeKeyedProperty(node, key, *this);
}

std::shared_ptr<Element> LevelIndicatorElement::elementForNode(const NodeRef& node)
{
    // The cell is adopted and not just created, which makes it the indicator's cell.
    if (node->tag().name() == "levelIndicatorCell")
        return adopt(makeElement<LevelIndicatorCellElement>(node, context()));
    // The fallback goes straight to ViewElement, so a child lookup added to AKControlElement would
    // not be reached from here.
    return ViewElement::elementForNode(node);
}

std::shared_ptr<Property> LevelIndicatorCellElement::propertyForAttribute(const AttributeType& attribute,
                                                                          const std::string& value)
{
    if (auto property = propertyFromTable(cellAttributes, *this, attribute, value))
        return property;
    return CellElement::propertyForAttribute(attribute, value);
}

void LevelIndicatorCellElement::didProcess()
{
    CellElement::didProcess();
    // The flag is null when no editable property was made, and there is then nothing to mark.
    if (editable())
        setTrait(*editable(), PropertyTraits::isControlProperty, true);
}

}  // namespace ondrix

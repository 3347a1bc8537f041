/*
 * Reads a text-field cell and directs its text and look to the owning field. Attributes, keyed
 * children, plain children and child elements each have a lookup that tries the entries of this
 * class and then falls back to ActionCellElement. After the base has processed the cell,
 * didProcess marks further properties as belonging to the field and adds NO values for flags that
 * a field created in code starts with switched on.
 */
#include "OndrixKit/Parsing/Elements/Controls/Cells/TextFieldCellElement.h"

#include "OndrixKit/Parsing/Elements/Base/NonProcessibleElement.h"
#include "OndrixKit/Parsing/Elements/Controls/Properties/AllowedInputSourceLocalesProperty.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Complex/ColorProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringTextProperty.h"

#include <array>

namespace ondrix {

namespace {

using Row = EnumerationProperty::Row;

constexpr std::array bezelStyles = {Row{"round", "roundedBezel"}};
constexpr EnumerationProperty::Table bezelStyleTable{
    bezelStyles, "OndrixKit/Parsing/Elements/Controls/Cells/TextFieldCellElement", 20,
    EnumerationProperty::Miss::unableToInitialize};

constexpr TraitEdits control{.setsControl = true};

// The archived title is renamed: a cell titled "Name" gives a property called stringValue, which
// is what the field calls its text. The bezelStyle row has no control edit because didProcess
// marks that property.
constexpr AttributeRow attributes[] = {
    {"title", attributeOf<StringProperty>, "stringValue", control},
    {"drawsBackground", attributeOf<BoolProperty>, {}, control},
    {"placeholderString", attributeOf<StringProperty>, {}, control},
    {"bezelStyle", attributeOf<TextFieldCellElement::BezelStyleProperty>},
};

constexpr KeyedRow keyedChildren[] = {
    {"color", "textColor", keyedOf<ColorProperty>, {}, control},
    {"color", "backgroundColor", keyedOf<ColorProperty>, {}, control},
    {"string", "title", keyedOf<StringTextProperty>},
};

}  // namespace

TextFieldCellElement::BezelStyleProperty::BezelStyleProperty(const Element& element, std::string value,
                                                             const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    mapValue(bezelStyleTable);
}

std::shared_ptr<Property> TextFieldCellElement::propertyForAttribute(const AttributeType& attribute,
                                                                     const std::string& value)
{
    // A hit returns before the base is asked, so a row in this table takes precedence over a base
    // entry for the same attribute.
    if (auto property = propertyFromTable(attributes, *this, attribute, value))
        return property;
    return ActionCellElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Property> TextFieldCellElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    if (auto property = propertyFromTable(keyedChildren, *this, node, key))
        return property;
    return ActionCellElement::propertyForKeyedNode(node, key);
}

std::shared_ptr<Property> TextFieldCellElement::propertyForNode(const NodeRef& node)
{
    if (node->tag().name() == "allowedInputSourceLocales")
        return makeProperty<AllowedInputSourceLocalesProperty>(node, context());
    return ActionCellElement::propertyForNode(node);
}

std::shared_ptr<Element> TextFieldCellElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() == "numberFormatter")
        return makeElement<NonProcessibleElement>(node, context());
    return ActionCellElement::elementForNode(node);
}

void TextFieldCellElement::didProcess()
{
    ActionCellElement::didProcess();
    // These marks are set before the return for header cells further down, so a table header cell
    // gets them as well.
    markFirstAsControl<BezelStyleProperty>();
    markFirstAsControl<CellElement::BorderStyleProperty>();
    // Either flag can be null, so each is tested before its trait is changed.
    for (const auto& flag : {selectable(), editable()}) {
        if (flag)
            setTrait(*flag, PropertyTraits::isControlProperty, true);
    }
    // The archived cell is a label's: not editable, not selectable, no bezel, border or background, where
    // NSTextField() starts with all of them. A column's header cell is the table's own, made as archived.
    if (node()->tag().name() == "tableHeaderCell")
        return;
    // The first name is the archived attribute and the last is the property to write: "editable"
    // with the value NO is written as isEditable.
    std::vector<std::shared_ptr<Property>> defaults = {
        addArchivedDefault<BoolProperty>(*this, "editable", "NO", "isEditable"),
        addArchivedDefault<BoolProperty>(*this, "selectable", "NO", "isSelectable"),
        addArchivedDefault<BoolProperty>(*this, "drawsBackground", "NO", "drawsBackground"),
    };
    // One archived attribute stands behind two AppKit flags, so borderStyle is used twice, once
    // for isBezeled and once for isBordered.
    defaults.push_back(addArchivedDefault<BoolProperty>(*this, "borderStyle", "NO", "isBezeled"));
    defaults.push_back(addArchivedDefault<BoolProperty>(*this, "borderStyle", "NO", "isBordered"));
    // These properties did not exist when the marks above were set, so they need their own pass;
    // unmarked, they would go through the cell. A null entry is passed over.
    for (const auto& flag : defaults) {
        if (flag)
            setTrait(*flag, PropertyTraits::isControlProperty, true);
    }
}

}  // namespace ondrix

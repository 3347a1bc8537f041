/*
 * Reads table columns and writes each with its header and data cells. While a column is parsed,
 * elementForNode stores the header cell and gathers the data cells, and didProcess then prepares
 * the data cells to be variables. The encoder derives the cells' names from the column's variable,
 * runs the object encoding, and last attaches the cell keyed as the data cell. That order matters:
 * the names must stand before the base encoder runs, and the attaching statement follows the
 * column's own encoding.
 */
#include "OndrixKit/Parsing/Elements/Views/ScrollView/AK/TableColumnElement.h"

#include "OndrixKit/Parsing/Encoding/Context/GeneratorContext.h"

#include "OndrixKit/Parsing/Elements/Base/ElementMaker.h"
#include "OndrixKit/Parsing/Elements/Base/ModelCast.h"
#include "OndrixKit/Parsing/Elements/Controls/AKSegmentedControlElement.h"
#include "OndrixKit/Parsing/Elements/Controls/AppKitStepperElement.h"
#include "OndrixKit/Parsing/Elements/Controls/Button/ButtonCellElement.h"
#include "OndrixKit/Parsing/Elements/Controls/Cells/CellElement.h"
#include "OndrixKit/Parsing/Elements/Controls/Cells/ImageCellElement.h"
#include "OndrixKit/Parsing/Elements/Controls/Cells/SliderCellElement.h"
#include "OndrixKit/Parsing/Elements/Controls/Cells/TextFieldCellElement.h"
#include "OndrixKit/Parsing/Elements/Controls/ComboBoxElement.h"
#include "OndrixKit/Parsing/Elements/Controls/LevelIndicatorElement.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/AK/TableCellViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/AK/TableHeaderCellElement.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/UserInterfaceItemIdentifierProperty.h"

namespace ondrix {

namespace {

// A third entry gives the property a name that differs from the attribute: editable becomes
// isEditable.
constexpr AttributeRow attributes[] = {
    {"identifier", attributeOf<UserInterfaceItemIdentifierProperty>},
    {"minWidth", attributeOf<FloatProperty>},
    {"maxWidth", attributeOf<FloatProperty>},
    {"width", attributeOf<FloatProperty>},
    {"editable", attributeOf<BoolProperty>, "isEditable"},
};

constexpr KeyedRow keyedChildren[] = {
    {"tableColumnResizingMask", "resizingMask", keyedOf<TableColumnResizingMaskProperty>},
};

// A cell of the class the element factory gives its tag, or a plain cell until that class exists.
std::shared_ptr<Element> factoryCell(const Element::NodeRef& node, const Element::ContextRef& context)
{
    // The factory chooses the class here, so the result need not be a CellElement; elementForNode
    // checks it with a cast.
    if (auto cell = makeElement(node, context))
        return cell;
    return makeElement<CellElement>(node, context);
}

// The data cells a column holds.
constexpr ChildRow dataCells[] = {
    {"textFieldCell", makeElementOf<TextFieldCellElement>},
    {"buttonCell", makeElementOf<ButtonCellElement>},
    {"sliderCell", makeElementOf<SliderCellElement>},
    {"popUpButtonCell", factoryCell},
    {"comboBoxCell", makeElementOf<ComboBoxCellElement>},
    {"imageCell", makeElementOf<ImageCellElement>},
    {"levelIndicatorCell", makeElementOf<LevelIndicatorCellElement>},
    {"stepperCell", makeElementOf<StepperCellElement>},
    {"segmentedCell", makeElementOf<SegmentedCellElement>},
    {"customCell", makeElementOf<CellElement>},
};

const FlagSetProperty::Members resizingMasks{{"resizeWithTable", "userResizable"},
                                             {"resizeWithTable", "userResizable"},
                                             FlagSetProperty::Style::list,
                                             true,
                                             {"autoresizingMask", "userResizingMask"}};

}  // namespace

TableColumnResizingMaskProperty::TableColumnResizingMaskProperty(const Element& element, NodeRef node,
                                                                 const std::string& key,
                                                                 std::optional<std::string> name)
    : FlagSetProperty(element, std::move(node), key, std::move(name), resizingMasks)
{
}

std::shared_ptr<Element> TableColumnsElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() == "tableColumn")
        return makeElement<TableColumnElement>(node, context());
    return nullptr;
}

std::shared_ptr<Property> TableColumnElement::propertyForAttribute(const AttributeType& attribute,
                                                                   const std::string& value)
{
    if (auto property = propertyFromTable(attributes, *this, attribute, value))
        return property;
    return ObjectElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Property> TableColumnElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    // A miss ends the search: unlike attributes, a keyed node is not passed on to ObjectElement.
    return propertyFromTable(keyedChildren, *this, node, key);
}

std::shared_ptr<Element> TableColumnElement::elementForNode(const NodeRef& node)
{
    const auto& tag = node->tag().name();
    if (tag == "tableHeaderCell") {
        // Stored as well as returned, because the encoder has to rename this cell before the
        // column is encoded.
        headerCell_ = makeElement<TableHeaderCellElement>(node, context());
        return headerCell_;
    }
    if (tag == "prototypeCellViews")
        return makeElement<PrototypeCellViewsElement>(node, context());
    // Only an element that really is a cell is kept. If the cast fails, the new element is dropped
    // and the node goes on to ObjectElement like an unknown tag.
    if (auto made = elementFromTable(dataCells, node, context())) {
        if (auto cell = modelCast<CellElement>(made)) {
            // Moving the cast pointer is harmless to the return below, as made still holds the
            // same element.
            cells_.push_back(std::move(cell));
            return made;
        }
    }
    return ObjectElement::elementForNode(node);
}

void TableColumnElement::didProcess()
{
    ObjectElement::didProcess();
    for (const auto& cell : cells_) {
        // The trait is added to those the cell already has; assigning it alone would lose the
        // others.
        cell->setTraits(cell->traits() | ElementTraits::definesVariable);
        cell->prepareAsColumnCell(true);
    }
}

std::shared_ptr<ElementEncoderType> TableColumnElement::makeElementEncoder(GeneratorContext& context)
{
    return std::make_shared<TableColumnEncoder>(std::static_pointer_cast<TableColumnElement>(shared_from_this()),
                                                context);
}

TableColumnEncoder::TableColumnEncoder(std::shared_ptr<TableColumnElement> element, GeneratorContext& context)
    : ObjectElementEncoder(std::move(element), context)
{
}

void TableColumnEncoder::encode()
{
    const auto column = elementAs<TableColumnElement>();
    const auto& variable = column->variable();
    // For a column variable tableColumn the header becomes the expression tableColumn.headerCell,
    // so its statements go through the column and need no variable of its own.
    if (const auto& header = column->headerCell()) {
        header->setVariable(Variable::expression(
            SourceCode::expand("[*].[*]", {variable.code(), SourceCode::propertyName("headerCell")})));
    }
    // A data cell gets a plain variable name instead: tableColumn gives tableColumnCell.
    for (const auto& cell : column->cells())
        cell->setVariable(Variable::value(variable.text() + "Cell"));
    // Runs after the renaming, so that what it encodes can use the new names.
    ObjectElementEncoder::encode();
    // The column draws its rows with its data cell; a cell made but not attached would be lost.
    for (const auto& cell : column->cells()) {
        // find gives a null pointer when the cell has no key, so that is tested before the
        // comparison. A cell under another key, or one that is not encodable, is left unattached;
        // otherwise the statement could name a variable that is not written.
        const auto* key = cell->node()->attributes().find("key");
        if (!key || *key != "dataCell" || !cell->traits().contains(ElementTraits::isEncodableElement))
            continue;
        // With the names above this gives tableColumn.dataCell = tableColumnCell.
        auto code = SourceCode::expand("[*].[*] = [*]", {variable.code(), SourceCode::propertyName("dataCell"),
                                                         cell->variable().code()});
        // The unit carries the cell's node id, which ties the assignment to the cell and not to
        // the column.
        context().addStatements({std::make_shared<CodeUnit>(SourceIdentity::make(cell->nodeID(), std::move(code)))});
    }
}

}  // namespace ondrix

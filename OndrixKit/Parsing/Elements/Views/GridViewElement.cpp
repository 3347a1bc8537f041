/*
 * Turns a grid's rows, columns and cells into index expressions on the grid's variable. Parsing
 * fills three list elements and keeps each cell's row and column ids as text. The grid's
 * didProcess then numbers rows and columns by position and resolves the cells' ids to those
 * numbers. The items' prepareVariable builds the expressions from the numbers, so it has to run
 * after that linking. The initializer takes its counts from the same lists.
 */
#include "OndrixKit/Parsing/Elements/Views/GridViewElement.h"

#include "OndrixKit/Parsing/Elements/Base/ElementMaker.h"
#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Elements/Views/ElementTraitEditing.h"
#include "OndrixKit/Parsing/Encoding/CodeUnit.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

#include <array>
#include <string_view>

namespace ondrix {

namespace {

constexpr std::string_view gridFile = "OndrixKit/Parsing/Elements/Views/GridViewElement";

using Row = EnumerationProperty::Row;
using Miss = EnumerationProperty::Miss;

// The horizontal and vertical words overlap in "fill", "center" and "none", but "leading" is valid
// only here and "top" only in the vertical table, so the two need separate property classes.
constexpr std::array xPlacements = {Row{"leading", "leading"}, Row{"trailing", "trailing"}, Row{"fill", "fill"},
                                    Row{"center", "center"}, Row{"none", "none"}};
constexpr std::array yPlacements = {Row{"fill", "fill"}, Row{"bottom", "bottom"}, Row{"center", "center"},
                                    Row{"none", "none"}, Row{"top", "top"}};
constexpr std::array rowAlignments = {Row{"firstBaseline", "firstBaseline"}, Row{"lastBaseline", "lastBaseline"},
                                      Row{"none", "none"}};

using Grid = GridViewElement;

constexpr AttributeRow gridAttributes[] = {
    {"xPlacement", attributeOf<Grid::XPlacementProperty>},
    {"yPlacement", attributeOf<Grid::YPlacementProperty>},
    {"rowAlignment", attributeOf<Grid::RowAlignmentProperty>},
    {"columnSpacing", attributeOf<FloatProperty>},
    {"rowSpacing", attributeOf<FloatProperty>},
};

// The third field gives the generated name where it differs from the attribute: "hidden" is
// written as "isHidden".
constexpr AttributeRow rowAttributes[] = {
    {"hidden", attributeOf<BoolProperty>, "isHidden"},
    {"rowAlignment", attributeOf<Grid::RowAlignmentProperty>},
    {"yPlacement", attributeOf<Grid::YPlacementProperty>},
    {"bottomPadding", attributeOf<FloatProperty>},
    {"topPadding", attributeOf<FloatProperty>},
};

constexpr AttributeRow columnAttributes[] = {
    {"hidden", attributeOf<BoolProperty>, "isHidden"},
    {"leadingPadding", attributeOf<FloatProperty>},
    {"trailingPadding", attributeOf<FloatProperty>},
    {"xPlacement", attributeOf<Grid::XPlacementProperty>},
};

constexpr AttributeRow cellAttributes[] = {
    {"rowAlignment", attributeOf<Grid::RowAlignmentProperty>},
    {"yPlacement", attributeOf<Grid::YPlacementProperty>},
    {"xPlacement", attributeOf<Grid::XPlacementProperty>},
};

// The index of the first item whose identifier is the text; none when no item has it.
template <class Item>
std::optional<std::size_t> indexOfID(const std::vector<std::shared_ptr<Item>>& items, const std::string& id)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i]->objectID() == id)
            return i;
    }
    return std::nullopt;
}

}  // namespace

Grid::XPlacementProperty::XPlacementProperty(const Element& element, std::string value, const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    mapValue({xPlacements, gridFile, 24, Miss::unableToEncodeEnumeration});
}

Grid::YPlacementProperty::YPlacementProperty(const Element& element, std::string value, const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    mapValue({yPlacements, gridFile, 26, Miss::unableToEncodeEnumeration});
}

Grid::RowAlignmentProperty::RowAlignmentProperty(const Element& element, std::string value,
                                                 const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    mapValue({rowAlignments, gridFile, 28, Miss::unableToEncodeEnumeration});
}

void Grid::GridItemElement::didProcess()
{
    ObjectElement::didProcess();
    // The traits are cleared after the base step, so they end up off whatever that step did with
    // them.
    clearTraits(*this, ElementTraits::definesVariable | ElementTraits::performContextRegistration);
}

// Builds a call with labelled indexes. For the method "cell" with "atColumnIndex" 2 and "rowIndex"
// 0 on a grid named gridView, the two labelled parts are joined by a comma and a space into
// gridView.cell(atColumnIndex: 2, rowIndex: 0).
void Grid::GridItemElement::setVariableOnGrid(std::string_view method, std::vector<std::pair<std::string, int>> arguments)
{
    // The item holds its grid weakly, since the grid reaches its items through its lists and a
    // strong link back would form a cycle. Locking keeps the grid alive during this call and gives
    // null if no grid was set.
    const auto grid = gridView();
    if (!grid)
        return;
    std::vector<SourceCode> labelled;
    // The arguments are this function's own copy, so the labels can be moved out of them.
    for (auto& [label, index] : arguments) {
        labelled.push_back(SourceCode::expand("[*]: [*]", {SourceCode::argumentLabel(std::move(label)),
                                                           SourceCode::numericValue(static_cast<std::int64_t>(index))}));
    }
    // The grid's variable is read at this point, so it must be settled before its items prepare
    // theirs.
    setVariable(Variable::expression(
        SourceCode::expand("[*].[*]([*])", {grid->variable().code(), SourceCode::methodName(std::string(method)),
                                            joined(labelled, SourceCode::comma() + SourceCode::space())})));
}

std::shared_ptr<Property> Grid::GridRowElement::propertyForAttribute(const AttributeType& attribute,
                                                                     const std::string& value)
{
    if (auto property = propertyFromTable(rowAttributes, *this, attribute, value))
        return property;
    return ObjectElement::propertyForAttribute(attribute, value);
}

void Grid::GridRowElement::prepareVariable()
{
    // The index is the row's position set by the grid's didProcess, not a number read from the
    // document.
    setVariableOnGrid("row", {{"at", rowIndex_}});
}

std::shared_ptr<Property> Grid::GridColumnElement::propertyForAttribute(const AttributeType& attribute,
                                                                        const std::string& value)
{
    if (auto property = propertyFromTable(columnAttributes, *this, attribute, value))
        return property;
    return ObjectElement::propertyForAttribute(attribute, value);
}

void Grid::GridColumnElement::prepareVariable()
{
    setVariableOnGrid("column", {{"at", columnIndex_}});
}

std::shared_ptr<Property> Grid::GridCellElement::propertyForAttribute(const AttributeType& attribute,
                                                                      const std::string& value)
{
    const auto& name = attribute.attributeName();
    // The ids are only stored here; turning them into indexes waits for the grid's didProcess,
    // which has the rows and columns at hand. They refer to other nodes and are no properties of
    // the cell, so they are made non-encodable.
    if (name == "row" || name == "column") {
        auto id = std::make_shared<StringProperty>(*this, value, attribute);
        clearTrait(*id, PropertyTraits::isEncodableProperty);
        (name == "row" ? rowId_ : columnId_) = id;
        return id;
    }
    if (auto property = propertyFromTable(cellAttributes, *this, attribute, value))
        return property;
    return ObjectElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Element> Grid::GridCellElement::elementForNode(const NodeRef& node)
{
    // The general factory is asked before the base, the reverse of the grid's own order, so that a
    // view of any known kind can be a cell's child.
    auto element = makeElement(node, context());
    if (!element)
        return ObjectElement::elementForNode(node);
    // The key is null when the attribute is absent. A child with another key, or none, is still
    // returned but does not become the content view.
    if (const auto* key = node->attributes().find("key"); key && *key == "contentView")
        contentView_ = element;
    return element;
}

void Grid::GridCellElement::prepareVariable()
{
    // The column comes before the row, as in AppKit's method. An index that was never set is still
    // 0.
    setVariableOnGrid("cell", {{"atColumnIndex", columnIndex_}, {"rowIndex", rowIndex_}});
}

std::vector<CodeUnitPtr> Grid::GridCellElement::additionalCodeUnits()
{
    if (!contentView_)
        return {};
    // The content view's variable is asked for only now, during code generation, and not when the
    // child was parsed.
    auto code = SourceCode::expand("[*] = [*]", {SourceCode::propertyName("contentView"), contentView_->variable().code()});
    return {std::make_shared<CodeUnit>(SourceIdentity::make(contentView_->nodeID(), std::move(code)))};
}

std::shared_ptr<Property> GridViewElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    if (auto property = propertyFromTable(gridAttributes, *this, attribute, value))
        return property;
    return AKViewElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Element> GridViewElement::elementForNode(const NodeRef& node)
{
    const auto& tag = node->tag().name();
    // Each list is kept as well as returned, because didProcess and the initializer need it with
    // its own type. If a list tag occurs twice, the member points to the later one.
    if (tag == "rows") {
        rows_ = makeElement<RowsElement>(node, context());
        return rows_;
    }
    if (tag == "columns") {
        columns_ = makeElement<ColumnsElement>(node, context());
        return columns_;
    }
    if (tag == "gridCells") {
        gridCells_ = makeElement<GridCellsElement>(node, context());
        return gridCells_;
    }
    return AKViewElement::elementForNode(node);
}

void GridViewElement::didProcess()
{
    AKViewElement::didProcess();
    // The cast is needed because shared_from_this returns a base pointer. It also requires that
    // the grid is already owned by a shared pointer, so this cannot move into a constructor.
    const auto self = std::static_pointer_cast<GridViewElement>(shared_from_this());
    // A grid without a list gets an empty vector, so the loops and lookups below need no null
    // checks.
    const auto rows = rows_ ? rows_->items() : std::vector<std::shared_ptr<GridRowElement>>();
    const auto columns = columns_ ? columns_->items() : std::vector<std::shared_ptr<GridColumnElement>>();
    // Positions count from zero, as the generated calls expect: the third row gets index 2.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i]->setGridView(self);
        rows[i]->setRowIndex(static_cast<int>(i));
    }
    for (std::size_t i = 0; i < columns.size(); ++i) {
        columns[i]->setGridView(self);
        columns[i]->setColumnIndex(static_cast<int>(i));
    }
    // This exit comes after the numbering, since rows and columns need their indexes even in a
    // grid without cells.
    if (!gridCells_)
        return;
    for (const auto& cell : gridCells_->items()) {
        cell->setGridView(self);
        // With rows whose ids are "a", "b" and "c", a cell whose row attribute is "c" gets row
        // index 2. A cell without the attribute has a null id, keeps index 0 and records no error.
        if (const auto& id = cell->rowId()) {
            if (const auto index = indexOfID(rows, id->value()))
                cell->setRowIndex(static_cast<int>(*index));
            else
                cell->addProcessingError(OndrixError::Kind::MissedValue{simpleTypeName<GridCellElement>(),
                                                                        simpleTypeName<GridRowElement>()},
                                         std::string(gridFile), 250);
        }
        // Columns are resolved independently of rows, so one cell can record two errors.
        if (const auto& id = cell->columnId()) {
            if (const auto index = indexOfID(columns, id->value()))
                cell->setColumnIndex(static_cast<int>(*index));
            else
                cell->addProcessingError(OndrixError::Kind::MissedValue{simpleTypeName<GridCellElement>(),
                                                                        simpleTypeName<GridColumnElement>()},
                                         std::string(gridFile), 256);
        }
    }
}

std::shared_ptr<InitializerType> GridViewElement::makeInitializer(const EncodingContext& context)
{
    return std::make_shared<GridViewInitializer>(std::static_pointer_cast<GridViewElement>(shared_from_this()), context);
}

GridViewInitializer::GridViewInitializer(std::shared_ptr<GridViewElement> element, const EncodingContext& context)
    : ObjectInitializer(std::move(element), context)
{
}

SourceIdentityPtr GridViewInitializer::id() const
{
    const auto grid = elementAs<GridViewElement>();
    // The flag decides whether the name is emitted as a custom class or as a system class.
    const auto [name, isCustom] = className();
    const auto count = [](std::size_t size) { return SourceCode::numericValue(static_cast<std::int64_t>(size)); };
    // A missing list counts as zero: two columns and no "rows" child give
    // NSGridView(numberOfColumns: 2, rows: 0).
    auto code = SourceCode::expand(
        "[*]([*]: [*], [*]: [*])",
        {isCustom ? SourceCode::className(name) : SourceCode::systemClassName(name),
         SourceCode::argumentLabel("numberOfColumns"), count(grid->columns() ? grid->columns()->items().size() : 0),
         SourceCode::argumentLabel("rows"), count(grid->rows() ? grid->rows()->items().size() : 0)});
    return SourceIdentity::make(nodeID(), std::move(code));
}

}  // namespace ondrix

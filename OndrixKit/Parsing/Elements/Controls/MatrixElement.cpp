/*
 * Reads a matrix of button cells and writes it as one initializer call followed by statements that
 * fill the grid. While the document is read, the matrix keeps its mode, its columns of cells and
 * an optional prototype cell. The initializer takes frame, mode and grid size from these, so frame
 * and mode are barred from being written a second time as settings. The encoder names the
 * prototype, runs the base encoding, and then adds the prototype assignment and one putCell call
 * for each cell.
 */
#include "OndrixKit/Parsing/Elements/Controls/MatrixElement.h"

#include "OndrixKit/Parsing/Elements/Controls/Button/ButtonCellElement.h"
#include "OndrixKit/Parsing/Elements/View/KeyedPropertyMaker.h"
#include "OndrixKit/Parsing/Encoding/CodeUnit.h"
#include "OndrixKit/Parsing/Encoding/Constructors/ObjectConstructor.h"
#include "OndrixKit/Parsing/Encoding/Context/GeneratorContext.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Complex/Elements/RectElement.h"
#include "OndrixKit/Parsing/Properties/Complex/Elements/RectPropertyEncoder.h"
#include "OndrixKit/Parsing/Properties/Complex/NumberStructureProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"

#include <algorithm>
#include <array>

namespace ondrix {

namespace {

using Row = EnumerationProperty::Row;

constexpr std::array modes = {Row{"highlight", "highlightModeMatrix"}};
constexpr EnumerationProperty::Table modeTable{modes, "OndrixKit/Parsing/Elements/Controls/MatrixElement", 40};

// The mode is cleared as an encodable property because the initializer passes it as an argument;
// otherwise it would be written again as an assignment. The property itself is still made and kept
// in mode_.
constexpr AttributeRow attributes[] = {
    {"allowsEmptySelection", attributeOf<BoolProperty>},
    {"mode", attributeOf<EnumerationProperty>, {}, {.clearsEncodable = true}, &modeTable},
};

constexpr KeyedRow keyedChildren[] = {
    {"size", "cellSize", keyedOf<SizeProperty>},
    {"size", "intercellSpacing", keyedOf<SizeProperty>},
};

// The traits are changed in a local set and stored back at the end. Removal comes after insertion,
// so a trait named in both sets ends up removed.
void changeTraits(Element& element, ElementTraits added, ElementTraits removed)
{
    auto traits = element.traits();
    traits.insert(added);
    traits.remove(removed);
    element.setTraits(traits);
}

}  // namespace

std::shared_ptr<Element> MatrixElement::ColumnElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() != "buttonCell")
        return EncodableElement::elementForNode(node);
    auto cell = makeElement<ButtonCellElement>(node, context());
    // The cell needs a variable of its own because the putCell statement written by the encoder
    // refers to it by name.
    changeTraits(*cell, ElementTraits::definesVariable, {});
    // The position in this list is the cell's row number, so the document order of the children
    // must be kept.
    cells_.push_back(cell);
    return cell;
}

std::size_t MatrixElement::CellsElement::numberOfRows() const
{
    // The longest column sets the row count: columns with 2 and 3 cells give 3 rows. With no
    // columns the result is 0.
    std::size_t rows = 0;
    for (const auto& column : columns_)
        rows = std::max(rows, column->cells().size());
    return rows;
}

std::shared_ptr<Element> MatrixElement::CellsElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() != "column")
        return EncodableElement::elementForNode(node);
    columns_.push_back(makeElement<ColumnElement>(node, context()));
    return columns_.back();
}

std::shared_ptr<Property> MatrixElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    auto property = propertyFromTable(attributes, *this, attribute, value);
    if (!property)
        return AKControlElement::propertyForAttribute(attribute, value);
    // A second reference is kept because makeInitializer needs the mode, which is no longer
    // written as a setting.
    if (attribute.attributeName() == "mode")
        mode_ = std::static_pointer_cast<EnumerationProperty>(property);
    return property;
}

std::shared_ptr<Property> MatrixElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    if (auto property = propertyFromTable(keyedChildren, *this, node, key))
        return property;
    return makeKeyedProperty(node, key, *this);
}

std::shared_ptr<Element> MatrixElement::elementForNode(const NodeRef& node)
{
    const auto& tag = node->tag().name();
    if (tag == "cells") {
        cells_ = makeElement<CellsElement>(node, context());
        return cells_;
    }
    if (tag == "buttonCell") {
        prototype_ = makeElement<ButtonCellElement>(node, context());
        // The prototype gets a variable so that it can be assigned to the matrix, and it gives up
        // context registration. Its name is not chosen here but in MatrixElementEncoder::encode.
        changeTraits(*prototype_, ElementTraits::definesVariable, ElementTraits::performContextRegistration);
        return prototype_;
    }
    return AKControlElement::elementForNode(node);
}

std::shared_ptr<InitializerType> MatrixElement::makeInitializer(const EncodingContext& context)
{
    // Mode, cells and frame are read at this moment, so the children must have been processed by
    // then. Mode and cells stay null when the document has none, and the initializer accepts that.
    return std::make_shared<MatrixInitializer>(std::static_pointer_cast<MatrixElement>(shared_from_this()), context,
                                               mode_, cells_, frame());
}

std::vector<std::shared_ptr<ConstructorType>> MatrixElement::makeConstructors(const EncodingContext& context)
{
    return objectConstructors(shared_from_this(), context);
}

std::shared_ptr<ElementEncoderType> MatrixElement::makeElementEncoder(GeneratorContext& context)
{
    return std::make_shared<MatrixElementEncoder>(std::static_pointer_cast<MatrixElement>(shared_from_this()), context);
}

void MatrixElement::didProcess()
{
    AKControlElement::didProcess();
    // The frame is an argument of the initializer, so it must not be encoded as an element as
    // well. A matrix without a frame has nothing to change.
    if (const auto& frame = this->frame())
        changeTraits(*frame, {}, ElementTraits::isEncodableElement);
}

MatrixInitializer::MatrixInitializer(std::shared_ptr<MatrixElement> element, const EncodingContext& context,
                                     std::shared_ptr<EnumerationProperty> mode,
                                     std::shared_ptr<MatrixElement::CellsElement> cells, std::shared_ptr<RectElement> frame)
    : EncodingInitializer(std::move(element), context), mode_(std::move(mode)), cells_(std::move(cells)),
      frame_(std::move(frame))
{
}

SourceIdentityPtr MatrixInitializer::id() const
{
    // A frame with a refused coordinate is recorded on the rectangle; the matrix then starts from .zero.
    auto frame = frame_ ? RectPropertyEncoder(context(), frame_, "frame").encodeValue() : SourceCode();
    // A missing frame takes the same path as a refused one, since both leave the code empty.
    if (frame.isEmpty())
        frame = SourceCode::enumerationValue("zero");
    // A refused mode has no case; the initializer's default stands in.
    const auto mode = mode_ && !mode_->enumerationValue().empty() ? mode_->value(context())
                                                                  : SourceCode::enumerationValue("radioModeMatrix");
    // Without a cells child both counts are 0, and the matrix is created with an empty grid.
    const auto rows = cells_ ? cells_->numberOfRows() : 0;
    const auto columns = cells_ ? cells_->columns().size() : 0;

    SourceCode callee;
    // A root matrix is set up from inside its own class, so the call goes to super.init. Elsewhere
    // the class is named, and custom and system classes are told apart.
    if (element()->traits().contains(ElementTraits::isRoot)) {
        callee = SourceCode::expand("super.init");
    } else {
        const auto [name, isCustom] = className();
        callee = isCustom ? SourceCode::className(name) : SourceCode::systemClassName(name);
    }
    // Columns of 2 and 3 cells give numberOfRows: 3 and numberOfColumns: 2. The cell class is
    // always nil, because the cells themselves are put in afterwards by the encoder's statements.
    // The order of the values must match the order of the placeholders.
    return SourceIdentity::make(
        nodeID(), SourceCode::expand("[*]([*]: [*], [*]: [*], [*]: nil, [*]: [*], [*]: [*])",
                                     {callee, SourceCode::argumentLabel("frame"), frame, SourceCode::argumentLabel("mode"),
                                      mode, SourceCode::argumentLabel("cellClass"),
                                      SourceCode::argumentLabel("numberOfRows"), SourceCode::numericValue(std::to_string(rows)),
                                      SourceCode::argumentLabel("numberOfColumns"),
                                      SourceCode::numericValue(std::to_string(columns))}));
}

MatrixElementEncoder::MatrixElementEncoder(std::shared_ptr<MatrixElement> element, GeneratorContext& context)
    : AKControlElementEncoder(std::move(element), context)
{
}

void MatrixElementEncoder::encode()
{
    const auto matrix = elementAs<MatrixElement>();
    const bool isRoot = matrix->traits().contains(ElementTraits::isRoot);
    const auto& prototype = matrix->prototype();
    // The name is set before the base encoding runs, so code written there and the assignment
    // below use the same variable. A matrix called grid gives gridPrototype; a root matrix uses
    // the fixed name matrixPrototype. The matrix's own variable must be set by now unless it is
    // the root.
    if (prototype)
        prototype->setVariable(Variable::value(isRoot ? "matrixPrototype" : matrix->variable().text() + "Prototype"));

    AKControlElementEncoder::encode();

    const auto receiver = matrix->variableExpression();
    std::vector<CodeUnitPtr> statements;
    // The prototype assignment comes first, ahead of the putCell calls, and is recorded under the
    // prototype's own node.
    if (prototype) {
        const auto statement =
            SourceCode::expand("[*] = [*]", {SourceCode::propertyName("prototype"), prototype->variable().code()});
        statements.push_back(std::make_shared<CodeUnit>(SourceIdentity::make(prototype->nodeID(), receiver + statement)));
    }
    if (const auto& cells = matrix->cells()) {
        const auto& columns = cells->columns();
        // The outer index is the column because the document groups cells by column. The first
        // cell of the second column is put at row 0, column 1. The inner loop stops at the length
        // of its own column, so the missing places of a shorter column get no statement.
        for (std::size_t column = 0; column < columns.size(); ++column) {
            const auto& columnCells = columns[column]->cells();
            for (std::size_t row = 0; row < columnCells.size(); ++row) {
                const auto statement = SourceCode::expand(
                    "[*]([*], [*]: [*], [*]: [*])",
                    {SourceCode::methodName("putCell"), columnCells[row]->variable().code(),
                     SourceCode::argumentLabel("atRow"), SourceCode::numericValue(std::to_string(row)),
                     SourceCode::argumentLabel("column"), SourceCode::numericValue(std::to_string(column))});
                statements.push_back(std::make_shared<CodeUnit>(SourceIdentity::make(matrix->nodeID(), receiver + statement)));
            }
        }
    }
    // The statements are added after the base encoding, and the prototype and cell variables they
    // name must be declared before this point in the written code.
    context().addStatements(std::move(statements));
}

}  // namespace ondrix

#pragma once
// The "gridView" tag: an NSGridView created with its numbers of columns and rows. Its rows, columns and
// cells are never declared; generated code reaches them by index on the grid ("gridView.row(at: 1)",
// "gridView.cell(atColumnIndex: 0, rowIndex: 1)"), and a cell places its content view by assigning it.

#include "OndrixKit/Parsing/Elements/Base/EncodableElement.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectInitializer.h"
#include "OndrixKit/Parsing/Elements/View/AKViewElement.h"
#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"

#include <string_view>
#include <vector>

namespace ondrix {

class StringProperty;

class GridViewElement : public AKViewElement {
public:
    class XPlacementProperty : public EnumerationProperty {
    public:
        XPlacementProperty(const Element& element, std::string value, const AttributeType& attribute);
    };

    class YPlacementProperty : public EnumerationProperty {
    public:
        YPlacementProperty(const Element& element, std::string value, const AttributeType& attribute);
    };

    class RowAlignmentProperty : public EnumerationProperty {
    public:
        RowAlignmentProperty(const Element& element, std::string value, const AttributeType& attribute);
    };

    // The base of rows, columns and cells: undeclared, unregistered objects whose variable is an
    // expression on their grid.
    class GridItemElement : public ObjectElement {
    public:
        using ObjectElement::ObjectElement;

        std::shared_ptr<GridViewElement> gridView() const { return gridView_.lock(); }
        void setGridView(const std::shared_ptr<GridViewElement>& grid) { gridView_ = grid; }

    protected:
        void didProcess() override;
        // The expression on the grid's variable; unchanged without a grid.
        void setVariableOnGrid(std::string_view method, std::vector<std::pair<std::string, int>> arguments);

    private:
        std::weak_ptr<GridViewElement> gridView_;
    };

    class GridRowElement : public GridItemElement {
    public:
        using GridItemElement::GridItemElement;

        int rowIndex() const { return rowIndex_; }
        void setRowIndex(int index) { rowIndex_ = index; }

        static constexpr std::string_view tag = "gridRow";

        std::string systemClassName() const override { return "NSGridRow"; }
        std::string defaultTypeID() const override { return "GridRow"; }

        std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
        void prepareVariable() override;

    private:
        int rowIndex_ = 0;
    };

    class GridColumnElement : public GridItemElement {
    public:
        using GridItemElement::GridItemElement;

        int columnIndex() const { return columnIndex_; }
        void setColumnIndex(int index) { columnIndex_ = index; }

        static constexpr std::string_view tag = "gridColumn";

        std::string systemClassName() const override { return "NSGridColumn"; }
        std::string defaultTypeID() const override { return "GridColumn"; }

        std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
        void prepareVariable() override;

    private:
        int columnIndex_ = 0;
    };

    class GridCellElement : public GridItemElement {
    public:
        using GridItemElement::GridItemElement;

        // The last child keyed "contentView"; none without one.
        const std::shared_ptr<Element>& contentView() const { return contentView_; }
        int columnIndex() const { return columnIndex_; }
        void setColumnIndex(int index) { columnIndex_ = index; }
        int rowIndex() const { return rowIndex_; }
        void setRowIndex(int index) { rowIndex_ = index; }
        const std::shared_ptr<StringProperty>& rowId() const { return rowId_; }
        const std::shared_ptr<StringProperty>& columnId() const { return columnId_; }

        static constexpr std::string_view tag = "gridCell";

        std::string systemClassName() const override { return "NSGridCell"; }
        std::string defaultTypeID() const override { return "GridCell"; }

        std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
        // Views and controls of any tag the element factory knows, then connections.
        std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
        void prepareVariable() override;
        // "contentView = textField" with the content view's node; none without a content view.
        std::vector<CodeUnitPtr> additionalCodeUnits() override;

    private:
        std::shared_ptr<Element> contentView_;
        int columnIndex_ = 0;
        int rowIndex_ = 0;
        std::shared_ptr<StringProperty> rowId_;
        std::shared_ptr<StringProperty> columnId_;
    };

    // The "rows", "columns" and "gridCells" lists: one item tag each, numbered in document order.
    template <class Item>
    class ListElement : public EncodableElement {
    public:
        using EncodableElement::EncodableElement;

        std::vector<std::shared_ptr<Item>> items() const { return elementsFor<Item>(); }

        std::shared_ptr<Element> elementForNode(const NodeRef& node) override
        {
            if (node->tag().name() == Item::tag)
                return makeElement<Item>(node, context());
            return nullptr;
        }
    };
    using RowsElement = ListElement<GridRowElement>;
    using ColumnsElement = ListElement<GridColumnElement>;
    using GridCellsElement = ListElement<GridCellElement>;

    using AKViewElement::AKViewElement;

    const std::shared_ptr<RowsElement>& rows() const { return rows_; }
    const std::shared_ptr<ColumnsElement>& columns() const { return columns_; }
    const std::shared_ptr<GridCellsElement>& gridCells() const { return gridCells_; }

    std::string systemClassName() const override { return "NSGridView"; }
    std::string defaultTypeID() const override { return "GridView"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    // A GridViewInitializer.
    std::shared_ptr<InitializerType> makeInitializer(const EncodingContext& context) override;

protected:
    // Links the rows, columns and cells to the grid, and each cell to its row and column by id; an id
    // that names no row or column is recorded as a missed value on the cell.
    void didProcess() override;

private:
    std::shared_ptr<RowsElement> rows_;
    std::shared_ptr<ColumnsElement> columns_;
    std::shared_ptr<GridCellsElement> gridCells_;
};

// "NSGridView(numberOfColumns: 2, rows: 3)", with the custom class when there is one.
class GridViewInitializer : public ObjectInitializer {
public:
    GridViewInitializer(std::shared_ptr<GridViewElement> element, const EncodingContext& context);

    SourceIdentityPtr id() const override;
};

}  // namespace ondrix

#pragma once
// The columns of an AppKit table: the "tableColumns" list and each "tableColumn", an NSTableColumn with
// its header cell, reached as the column's "headerCell", and its data cells, declared as variables of
// their own named after the column ("tableColumnCell").

#include "OndrixKit/Parsing/Elements/Base/EncodableElement.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectElementEncoder.h"
#include "OndrixKit/Parsing/Properties/Base/FlagSetProperty.h"

#include <vector>

namespace ondrix {

class CellElement;
class TableColumnElement;
class TableHeaderCellElement;

class TableColumnsElement : public EncodableElement {
public:
    using EncodableElement::EncodableElement;

    // The child columns, in document order.
    std::vector<std::shared_ptr<TableColumnElement>> columns() const { return elementsFor<TableColumnElement>(); }

    // "tableColumn" only; any other tag is left to the pass to report.
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
};

class TableColumnElement : public ObjectElement {
public:
    using ObjectElement::ObjectElement;

    // The last "tableHeaderCell" child; none without one.
    const std::shared_ptr<TableHeaderCellElement>& headerCell() const { return headerCell_; }
    // The data cells, in document order.
    const std::vector<std::shared_ptr<CellElement>>& cells() const { return cells_; }

    std::string systemClassName() const override { return "NSTableColumn"; }
    std::string defaultTypeID() const override { return "TableColumn"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // "tableColumnResizingMask" keyed "resizingMask"; nothing else.
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    // A TableColumnEncoder.
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;

protected:
    // The data cells declare variables of their own and drop what a column cell must not write.
    void didProcess() override;

private:
    std::shared_ptr<TableHeaderCellElement> headerCell_;
    std::vector<std::shared_ptr<CellElement>> cells_;
};

// Names the header cell "<column>.headerCell" and every data cell "<column>Cell", then encodes the column
// as an object.
class TableColumnEncoder : public ObjectElementEncoder {
public:
    TableColumnEncoder(std::shared_ptr<TableColumnElement> element, GeneratorContext& context);

    void encode() override;
};

// "resizingMask = [.autoresizingMask, .userResizingMask]"; nothing when neither is set.
class TableColumnResizingMaskProperty : public FlagSetProperty {
public:
    TableColumnResizingMaskProperty(const Element& element, NodeRef node, const std::string& key,
                                    std::optional<std::string> name = std::nullopt);
};

}  // namespace ondrix

#pragma once
// The "tableView" of AppKit documents: an NSTableView, the document view of a clip view. It reads the
// table's selection, column and row settings and its grid lines, keeps its "tableColumns" child, and adds
// each column after its own statements.

#include "OndrixKit/Parsing/Elements/Controls/AKControlElement.h"
#include "OndrixKit/Parsing/Properties/Base/FlagSetProperty.h"

namespace ondrix {

class StringProperty;
class TableColumnsElement;

class AKTableViewElement : public AKControlElement {
public:
    using AKControlElement::AKControlElement;

    // The "headerView" attribute, the identifier of the table's header view; never written.
    const std::shared_ptr<StringProperty>& headerView() const { return headerView_; }
    // The last "tableColumns" child; none without one.
    const std::shared_ptr<TableColumnsElement>& tableColumns() const { return tableColumns_; }

    std::string systemClassName() const override { return "NSTableView"; }
    std::string defaultTypeID() const override { return "TableView"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    // An AppKitTableViewElementEncoder.
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;

protected:
    // A table whose document names no header view has none: "headerView = nil".
    void didProcess() override;

private:
    std::shared_ptr<StringProperty> headerView_;
    std::shared_ptr<TableColumnsElement> tableColumns_;
};

// The "tableViewGridLines" child keyed "gridStyleMask": "[.solidHorizontalGridLineMask, …]".
class GridLineStyleElement : public FlagSetProperty {
public:
    GridLineStyleElement(const Element& element, NodeRef node, const std::string& key,
                         std::optional<std::string> name = std::nullopt);
};

// The control encoding, then "addTableColumn" for every column, in document order.
class AppKitTableViewElementEncoder : public AKControlElementEncoder {
public:
    AppKitTableViewElementEncoder(std::shared_ptr<AKTableViewElement> element, GeneratorContext& context);

    void encode() override;
};

}  // namespace ondrix

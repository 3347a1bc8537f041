#pragma once
// The "tableViewController" of UIKit documents: a UITableViewController whose "tableView" child is the
// controller's own tableView, written through it and never declared. The table view's delegate and data
// source outlets that point at the controller become assignments of self.

#include "OndrixKit/Parsing/Elements/ViewControllers/Generic/UKGenericControllerElement.h"

namespace ondrix {

class TableViewElement;

class TableViewControllerElement : public UKGenericControllerElement {
public:
    using UKGenericControllerElement::UKGenericControllerElement;

    // The "tableView" child; a later one replaces an earlier one.
    const std::shared_ptr<TableViewElement>& tableView() const { return tableView_; }

    std::string systemClassName() const override { return "UITableViewController"; }
    std::string defaultTypeID() const override { return "TableViewController"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

    // The table view controller initializer with the table view's style, then the coding one.
    std::vector<std::shared_ptr<ConstructorType>> makeConstructors(const EncodingContext& context) override;
    // Prepares as a controller, names the table view "tableView" and hands it the controller's layout
    // guides, once however often the document is generated.
    void prepare(FileUnitContext& context) override;
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;

protected:
    // The table view is the controller's: no variable of its own and no frame.
    void didProcess() override;

private:
    std::shared_ptr<TableViewElement> tableView_;
};

// The controller encoding, then "tableView.delegate = self" and "tableView.dataSource = self" for the
// table view's outlets that point at the controller, in document order.
class TableViewControllerElementEncoder : public GenericControllerElementEncoder {
public:
    TableViewControllerElementEncoder(std::shared_ptr<TableViewControllerElement> element, GeneratorContext& context);

    void encode() override;
    void encodeTableView();
};

}  // namespace ondrix

/*
 * Reads a table view controller with its nested table view and generates the controller's code, in
 * which the table view is reached through the controller and not built. Parsing stores the
 * "tableView" child in a field, didProcess marks it as owned, prepare names it and gives it the
 * controller's layout guides, and the encoder then writes the outlet assignments. The encoder uses
 * the variable that prepare sets, so prepare has to run first. A controller without a table view
 * is accepted, and the steps that need one are skipped.
 */
#include "OndrixKit/Parsing/Elements/Views/ScrollView/UK/TableViewControllerElement.h"

#include "OndrixKit/Parsing/Elements/Connections/ConnectionsElement.h"
#include "OndrixKit/Parsing/Elements/Connections/OutletProperty.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/Properties/LayoutGuidesElement.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/UK/TableViewConstructor.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/UK/TableViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/Visual Effects/UKVisualEffectViewElement.h"
#include "OndrixKit/Parsing/Encoding/CodeUnit.h"
#include "OndrixKit/Parsing/Encoding/Context/GeneratorContext.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"

#include <algorithm>

namespace ondrix {

namespace {

// The trailing 1 is the default, true, which is also UIKit's own default for this flag.
constexpr AttributeRow controllerRows[] = {
    {"clearsSelectionOnViewWillAppear", attributeOf<BoolProperty>, {}, {}, nullptr, 1},
};

}  // namespace

std::shared_ptr<Property> TableViewControllerElement::propertyForAttribute(const AttributeType& attribute,
                                                                           const std::string& value)
{
    // A null result means that the table has no row for the name, so the generic controller gets
    // its turn.
    if (auto property = propertyFromTable(controllerRows, *this, attribute, value))
        return property;
    return UKGenericControllerElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Element> TableViewControllerElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() != "tableView")
        return UKGenericControllerElement::elementForNode(node);
    // The same object is kept in the field and returned, so later changes to tableView_ reach the
    // element that the caller received.
    tableView_ = makeElement<TableViewElement>(node, context());
    return tableView_;
}

void TableViewControllerElement::didProcess()
{
    UKGenericControllerElement::didProcess();
    if (tableView_)
        UK::adoptOwnedView(*tableView_, false);
}

std::vector<std::shared_ptr<ConstructorType>> TableViewControllerElement::makeConstructors(
    const EncodingContext& context)
{
    // A style with problems of its own is not passed on.
    std::shared_ptr<EnumerationProperty> style;
    // The null checks come first because style() is null when the document gives no style. In that
    // case, too, tableStyleIdentity is called with a null style.
    if (tableView_ && tableView_->style() && tableView_->style()->processingErrors().empty() &&
        tableView_->style()->encodingErrors().empty())
        style = tableView_->style();
    auto controller = std::make_shared<TableViewControllerConstructor>(context, tableStyleIdentity(style, context));
    return withCodingConstructor(std::move(controller), *this, context);
}

void TableViewControllerElement::prepare(FileUnitContext& context)
{
    UKGenericControllerElement::prepare(context);
    if (!tableView_)
        return;
    // UITableViewController already has a property of this name, so the generated code must use
    // exactly this word.
    tableView_->setVariable(Variable::value("tableView"));
    const auto guides = elementFor<LayoutGuidesElement>();
    if (!guides)
        return;
    // This must stay a reference: the guides are appended to the table view's own list, and a copy
    // would lose them.
    auto& properties = tableView_->properties();
    for (const auto& guide : guides->properties()) {
        // Preparing again must not add the guides twice.
        if (std::find(properties.begin(), properties.end(), guide) == properties.end())
            properties.push_back(guide);
    }
}

std::shared_ptr<ElementEncoderType> TableViewControllerElement::makeElementEncoder(GeneratorContext& context)
{
    return std::make_shared<TableViewControllerElementEncoder>(
        std::static_pointer_cast<TableViewControllerElement>(shared_from_this()), context);
}

TableViewControllerElementEncoder::TableViewControllerElementEncoder(
    std::shared_ptr<TableViewControllerElement> element, GeneratorContext& context)
    : GenericControllerElementEncoder(std::move(element), context)
{
}

void TableViewControllerElementEncoder::encode()
{
    GenericControllerElementEncoder::encode();
    encodeTableView();
}

void TableViewControllerElementEncoder::encodeTableView()
{
    const auto controller = elementAs<TableViewControllerElement>();
    const auto& tableView = controller->tableView();
    if (!tableView)
        return;
    const auto connections = tableView->elementFor<ConnectionsElement>();
    if (!connections)
        return;
    // A root controller writes inside its own class, where tableView can be named directly. For
    // another controller with the variable "list", the prefix is "list." and the line becomes
    // "list.tableView.delegate = self".
    const auto prefix = controller->traits().contains(ElementTraits::isRoot)
                            ? SourceCode::empty()
                            : controller->variable().code() + SourceCode::dot();
    std::vector<CodeUnitPtr> statements;
    for (const auto& outlet : connections->propertiesFor<OutletProperty>()) {
        // Self stands for the controller, so an outlet that leads to another object cannot be
        // written this way.
        if (outlet->destination() != controller->objectID())
            continue;
        if (outlet->property() != "delegate" && outlet->property() != "dataSource")
            continue;
        auto code = SourceCode::expand("[*].[*] = [*]", {tableView->variable().code(),
                                                         SourceCode::propertyName(outlet->property()),
                                                         SourceCode::keyword("self")});
        // The line carries the outlet's node ID, which ties it to the outlet and not to the table
        // view.
        statements.push_back(std::make_shared<CodeUnit>(SourceIdentity::make(outlet->nodeID(), prefix + code)));
    }
    context().addStatements(std::move(statements));
}

}  // namespace ondrix

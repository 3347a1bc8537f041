#pragma once
// The "tableView" of UIKit documents: a UITableView made with its style and written with its separators,
// colours, heights and insets. Its prototype cells, static sections and header and footer views are read
// with it; each cell and header or footer view is a class of its own, so the table view's code holds
// nothing of its content.

#include "OndrixKit/Parsing/Elements/Base/EncodableElement.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectInitializer.h"
#include "OndrixKit/Parsing/Elements/Variations/ViewVariationElement.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/UK/UKScrollViewElement.h"

namespace ondrix {

class TableHeaderFooterViewElement;

class TableViewElement : public UKScrollViewElement {
public:
    // The "sections" child of a static table: its "tableViewSection" children.
    class SectionsElement : public EncodableElement {
    public:
        using EncodableElement::EncodableElement;

        std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    };

    // The per-trait separator and section index colours, and the tint and background colours.
    class TableViewVariationElement : public ViewVariationElement {
    public:
        using ViewVariationElement::ViewVariationElement;

        std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    };

    // "separatorStyle": "default" is UIKit's singleLine, the default.
    class SeparatorStyleProperty : public EnumerationProperty {
    public:
        SeparatorStyleProperty(const Element& element, std::string value, const AttributeType& attribute);
    };

    // "dataMode": static or prototype content; any word is accepted, none is written.
    class DataModeProperty : public EnumerationProperty {
    public:
        DataModeProperty(const Element& element, std::string value, const AttributeType& attribute);
    };

    using UKScrollViewElement::UKScrollViewElement;

    // The "style" attribute, kept for the initializer; a later one replaces an earlier one.
    const std::shared_ptr<EnumerationProperty>& style() const { return style_; }
    const std::shared_ptr<TableHeaderFooterViewElement>& tableHeaderView() const { return tableHeaderView_; }
    const std::shared_ptr<TableHeaderFooterViewElement>& tableFooterView() const { return tableFooterView_; }

    std::string systemClassName() const override { return "UITableView"; }
    std::string defaultTypeID() const override { return "TableView"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

    // A TableViewInitializer with the style.
    std::shared_ptr<InitializerType> makeInitializer(const EncodingContext& context) override;
    // The table view initializer with the style, then the coding one.
    std::vector<std::shared_ptr<ConstructorType>> makeConstructors(const EncodingContext& context) override;

private:
    std::shared_ptr<EnumerationProperty> style_;
    std::shared_ptr<TableHeaderFooterViewElement> tableHeaderView_;
    std::shared_ptr<TableHeaderFooterViewElement> tableFooterView_;
};

// "UITableView(frame: CGRect(), style: .grouped)"; "UITableView()" without a style, which records
// missedAttribute on the table view once.
class TableViewInitializer : public EncodingInitializer {
public:
    TableViewInitializer(std::shared_ptr<TableViewElement> element, const EncodingContext& context,
                         std::shared_ptr<EnumerationProperty> style);

    const std::shared_ptr<EnumerationProperty>& style() const { return style_; }

    SourceIdentityPtr id() const override;

private:
    std::shared_ptr<EnumerationProperty> style_;
};

}  // namespace ondrix

#pragma once
// The "tableViewCell" of UIKit documents: a UITableViewCell subclass of its own wherever the cell stands.
// The built-in labels and image view, which the document names by the identifiers of subviews of the
// content view, are written through the cell's own optional properties; the content view through the
// cell's contentView.

#include "OndrixKit/Parsing/Elements/View/UKViewElement.h"
#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"

namespace ondrix {

class NonEncodableAttributeProperty;
class StringProperty;
class TableViewCellContentViewElement;

class TableViewCellElement : public UKViewElement {
public:
    // "accessoryType" and "editingAccessoryType".
    class AccessoryTypeProperty : public EnumerationProperty {
    public:
        AccessoryTypeProperty(const Element& element, std::string value, const AttributeType& attribute);
    };
    // "selectionStyle": "default", "blue" and "gray" are the default case.
    class SelectionStyleProperty : public EnumerationProperty {
    public:
        SelectionStyleProperty(const Element& element, std::string value, const AttributeType& attribute);
    };
    // "style": the initializer's cell style, never a statement.
    class TableViewCellStyleProperty : public EnumerationProperty {
    public:
        TableViewCellStyleProperty(const Element& element, std::string value, const AttributeType& attribute);
    };
    // "focusStyle".
    class FocusStyleProperty : public EnumerationProperty {
    public:
        FocusStyleProperty(const Element& element, std::string value, const AttributeType& attribute);
    };

    using UKViewElement::UKViewElement;

    // The identifiers of the content view's subviews that stand for the built-in views.
    const std::shared_ptr<NonEncodableAttributeProperty>& textLabel() const { return textLabel_; }
    const std::shared_ptr<NonEncodableAttributeProperty>& detailTextLabel() const { return detailTextLabel_; }
    const std::shared_ptr<NonEncodableAttributeProperty>& imageView() const { return imageView_; }
    const std::shared_ptr<TableViewCellContentViewElement>& contentView() const { return contentView_; }
    const std::shared_ptr<StringProperty>& reuseIdentifier() const { return reuseIdentifier_; }
    const std::shared_ptr<TableViewCellStyleProperty>& style() const { return style_; }

    std::string systemClassName() const override { return "UITableViewCell"; }
    std::string defaultTypeID() const override { return "TableViewCell"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

    // The cell initializer, then the coding one.
    std::vector<std::shared_ptr<ConstructorType>> makeConstructors(const EncodingContext& context) override;
    // Binds the built-in views before the view preparation, so they are neither registered nor declared,
    // then renames other labels and image views whose names came out as the built-in ones.
    void prepare(FileUnitContext& context) override;

protected:
    // Adds definesFileUnit.
    void didProcess() override;

private:
    void bindBuiltInViews();
    void renameCollidingViews(FileUnitContext& context);

    std::shared_ptr<NonEncodableAttributeProperty> textLabel_;
    std::shared_ptr<NonEncodableAttributeProperty> detailTextLabel_;
    std::shared_ptr<NonEncodableAttributeProperty> imageView_;
    std::shared_ptr<TableViewCellContentViewElement> contentView_;
    std::shared_ptr<StringProperty> reuseIdentifier_;
    std::shared_ptr<TableViewCellStyleProperty> style_;
};

// The "tableViewCellContentView" of a cell: the cell's own contentView, never declared or added; its
// frame is not written.
class TableViewCellContentViewElement : public UKViewElement {
public:
    using UKViewElement::UKViewElement;

    // The "tableViewCell" attribute: the owning cell's identifier.
    const std::shared_ptr<StringProperty>& tableViewCell() const { return tableViewCell_; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // Written on "contentView".
    void prepare(FileUnitContext& context) override;

protected:
    // The variable and the frame are the cell's; cleared when parsed, so every generation names the
    // other objects alike.
    void didProcess() override;

private:
    std::shared_ptr<StringProperty> tableViewCell_;
};

}  // namespace ondrix

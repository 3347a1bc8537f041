#pragma once
// The "outlineView" tag: an NSOutlineView, a table view with an outline column that the
// "outlineTableColumn" attribute names by the id of one of its own columns.

#include "OndrixKit/Parsing/Elements/Views/ScrollView/AK/AKTableViewElement.h"
#include "OndrixKit/Parsing/Properties/Base/AttributeProperty.h"

namespace ondrix {

class TableColumnElement;

class OutlineViewElement : public AKTableViewElement {
public:
    // "outlineTableColumn = tableColumn"; a missedValue encoding error when no column of the outline
    // view has the id.
    class OutlineTableColumnProperty : public AttributeProperty {
    public:
        using AttributeProperty::AttributeProperty;

        std::shared_ptr<TableColumnElement> column() const { return column_.lock(); }
        void setColumn(const std::shared_ptr<TableColumnElement>& column) { column_ = column; }

        SourceCode value(const EncodingContext& context) override;
        using AttributeProperty::value;

    private:
        std::weak_ptr<TableColumnElement> column_;
    };

    using AKTableViewElement::AKTableViewElement;

    const std::shared_ptr<OutlineTableColumnProperty>& outlineTableColumn() const { return outlineTableColumn_; }

    // NSOutlineView in AppKit documents; the class as it stands in any other.
    std::string systemClassName() const override;
    std::string defaultTypeID() const override { return "OutlineView"; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;

protected:
    // Finds the outline column among the columns; with equal ids the last one wins.
    void didProcess() override;

private:
    std::shared_ptr<OutlineTableColumnProperty> outlineTableColumn_;
};

}  // namespace ondrix

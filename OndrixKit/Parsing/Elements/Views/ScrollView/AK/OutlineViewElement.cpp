/*
 * Resolves the outline column of an outline view in two steps. Reading the attribute only stores
 * the id in a property; once the base class has processed the table, didProcess compares that id
 * with each column and links the match. When the property is encoded it writes the variable name
 * of the linked column, so the link must be made before encoding.
 */
#include "OndrixKit/Parsing/Elements/Views/ScrollView/AK/OutlineViewElement.h"

#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/AK/TableColumnElement.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"

namespace ondrix {

namespace {

constexpr AttributeRow attributes[] = {
    {"indentationPerLevel", attributeOf<FloatProperty>},
    {"autoresizesOutlineColumn", attributeOf<BoolProperty>},
    {"indentationMarkerFollowsCell", attributeOf<BoolProperty>},
    {"autosaveExpandedItems", attributeOf<BoolProperty>},
};

}  // namespace

SourceCode OutlineViewElement::OutlineTableColumnProperty::value(const EncodingContext&)
{
    if (const auto column = this->column())
        return SourceCode::variableName(column->variable().text());
    // No column was linked, or the linked one is gone, since the property holds only a weak
    // reference. The error is recorded and the value is empty code.
    addEncodingError(OndrixError::Kind::MissedValue{simpleTypeNameOf(*this), simpleTypeName<TableColumnElement>()},
                     "OndrixKit/Parsing/Elements/Views/ScrollView/AK/OutlineViewElement", 24);
    return SourceCode::empty();
}

std::string OutlineViewElement::systemClassName() const
{
    if (context()->runtime() == TargetRuntime::macOS)
        return "NSOutlineView";
    return superClass();
}

std::shared_ptr<Property> OutlineViewElement::propertyForAttribute(const AttributeType& attribute,
                                                                   const std::string& value)
{
    if (attribute.attributeName() == "outlineTableColumn") {
        // Kept in a member as well as returned, so that didProcess can reach it later.
        outlineTableColumn_ = std::make_shared<OutlineTableColumnProperty>(*this, value, attribute);
        return outlineTableColumn_;
    }
    if (auto property = propertyFromTable(attributes, *this, attribute, value))
        return property;
    return AKTableViewElement::propertyForAttribute(attribute, value);
}

void OutlineViewElement::didProcess()
{
    AKTableViewElement::didProcess();
    // A match needs both the columns and an id to look for.
    if (!tableColumns() || !outlineTableColumn_)
        return;
    for (const auto& column : tableColumns()->columns()) {
        if (column->objectID() == outlineTableColumn_->value())
            outlineTableColumn_->setColumn(column);
    }
}

}  // namespace ondrix

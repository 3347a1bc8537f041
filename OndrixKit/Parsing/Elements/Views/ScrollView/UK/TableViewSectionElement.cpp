/*
 * Builds the structure inside a table view: prototypes lead straight to cells, while a static
 * section leads to a "cells" node and from there to its cells. Each step looks the tag up in a
 * small table.
 */
#include "OndrixKit/Parsing/Elements/Views/ScrollView/UK/TableViewSectionElement.h"

#include "OndrixKit/Parsing/Elements/Views/ScrollView/UK/TableViewCellElement.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

namespace ondrix {

namespace {

// Clears the encodable trait, so the identifier and the title can be read but are not written as
// assignments.
constexpr TraitEdits kept{.clearsEncodable = true};

constexpr AttributeRow sectionRows[] = {
    {"id", attributeOf<AttributeProperty>, {}, kept},
    {"headerTitle", attributeOf<StringProperty>, {}, kept},
};

// Shared by prototypes and static sections, so both make the same cell elements.
constexpr ChildRow cellRows[] = {{"tableViewCell", makeElementOf<TableViewCellElement>}};
constexpr ChildRow sectionChildRows[] = {{"cells", makeElementOf<TableViewSectionElement::CellsElement>}};

}  // namespace

std::shared_ptr<Element> PrototypesElement::elementForNode(const NodeRef& node)
{
    return elementFromTable(cellRows, node, context());
}

std::shared_ptr<Element> TableViewSectionElement::CellsElement::elementForNode(const NodeRef& node)
{
    return elementFromTable(cellRows, node, context());
}

std::shared_ptr<Property> TableViewSectionElement::propertyForAttribute(const AttributeType& attribute,
                                                                        const std::string& value)
{
    // There is no base class lookup after this one, so these two attributes are the only ones
    // read.
    return propertyFromTable(sectionRows, *this, attribute, value);
}

std::shared_ptr<Element> TableViewSectionElement::elementForNode(const NodeRef& node)
{
    return elementFromTable(sectionChildRows, node, context());
}

}  // namespace ondrix

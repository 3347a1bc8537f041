/*
 * Makes the prototype cells of a table column and keeps a cell's identifier as a property that is
 * not encoded.
 */
#include "OndrixKit/Parsing/Elements/Views/ScrollView/AK/TableCellViewElement.h"

#include "OndrixKit/Parsing/Elements/Base/ElementMaker.h"
#include "OndrixKit/Parsing/Properties/Base/AttributeProperty.h"

namespace ondrix {

std::shared_ptr<Element> PrototypeCellViewsElement::elementForNode(const NodeRef& node)
{
    const auto& tag = node->tag().name();
    if (tag == "tableCellView")
        return makeElement<TableCellViewElement>(node, context());
    // The factory gives a text field the class of its runtime.
    if (tag == "textField")
        return makeElement(node, context());
    // No base class is asked, so any other tag makes nothing.
    return nullptr;
}

std::shared_ptr<Property> TableCellViewElement::propertyForAttribute(const AttributeType& attribute,
                                                                     const std::string& value)
{
    // Tested before the base class, so the identifier stays unencoded whatever the base would make
    // of it.
    if (attribute.attributeName() == "identifier")
        return std::make_shared<NonEncodableAttributeProperty>(*this, value, attribute);
    return AKViewElement::propertyForAttribute(attribute, value);
}

}  // namespace ondrix

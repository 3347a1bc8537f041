/*
 * Claims the tint colour and the cell of an image view and leaves other nodes to the shared view
 * and control code.
 */
#include "OndrixKit/Parsing/Elements/Views/AKImageViewElement.h"

#include "OndrixKit/Parsing/Elements/Controls/Cells/ImageCellElement.h"
#include "OndrixKit/Parsing/Elements/View/KeyedPropertyMaker.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Complex/ColorProperty.h"

namespace ondrix {

namespace {

constexpr KeyedRow keyedChildren[] = {
    {"color", "contentTintColor", keyedOf<ColorProperty>, {}, {.setsControl = true}},
};

}  // namespace

std::shared_ptr<Property> AKImageViewElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    // Tag and key must both match the row: a "color" under another key is not claimed here and
    // goes on to the shared maker.
    if (auto property = propertyFromTable(keyedChildren, *this, node, key))
        return property;
    return makeKeyedProperty(node, key, *this);
}

std::shared_ptr<Element> AKImageViewElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() == "imageCell")
        return adopt(makeElement<ImageCellElement>(node, context()));
    return AKControlElement::elementForNode(node);
}

}  // namespace ondrix

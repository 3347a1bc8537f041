/*
 * Builds the item list of a menu: "menuItem" nodes become items, other nodes go to the base class,
 * and after processing each item loses its context registration trait.
 */
#include "OndrixKit/Parsing/Elements/Menu/AppKit/MenuItemsElement.h"

#include "OndrixKit/Parsing/Elements/Menu/AppKit/MenuItemElement.h"

namespace ondrix {

std::vector<std::shared_ptr<MenuItemElement>> MenuItemsElement::items() const
{
    return elementsFor<MenuItemElement>();
}

std::shared_ptr<Element> MenuItemsElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() != "menuItem")
        return EncodableElement::elementForNode(node);
    return makeElement<MenuItemElement>(node, context());
}

void MenuItemsElement::didProcess()
{
    EncodableElement::didProcess();
    for (const auto& item : items()) {
        auto traits = item->traits();
        traits.remove(ElementTraits::performContextRegistration);
        // The edited traits are a local copy, so the removal takes effect only through this call.
        item->setTraits(traits);
    }
}

}  // namespace ondrix

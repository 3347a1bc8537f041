/*
 * Emits one menu item through the base encoder, then links the item to its submenu if it has one.
 */
#include "OndrixKit/Parsing/Elements/Menu/AppKit/MenuItemElementEncoder.h"

#include "OndrixKit/Parsing/Elements/Menu/AppKit/AppKitMenuElement.h"
#include "OndrixKit/Parsing/Elements/Menu/AppKit/MenuItemElement.h"
#include "OndrixKit/Parsing/Encoding/CodeUnit.h"
#include "OndrixKit/Parsing/Encoding/Context/GeneratorContext.h"

namespace ondrix {

MenuItemElementEncoder::MenuItemElementEncoder(std::shared_ptr<MenuItemElement> element, GeneratorContext& context)
    : ObjectElementEncoder(std::move(element), context)
{
}

void MenuItemElementEncoder::encode()
{
    // The base call runs first so that the item's own statements come before the submenu
    // assignment, which refers to the item's variable.
    ObjectElementEncoder::encode();
    const auto item = elementAs<MenuItemElement>();
    const auto& submenu = item->menu();
    if (!submenu)
        return;
    const auto statement = SourceCode::expand(
        "[*].[*] = [*]", {item->variable().code(), SourceCode::propertyName("submenu"), submenu->variable().code()});
    // The statement is tagged with the submenu's node ID, not the item's.
    context().addStatements({std::make_shared<CodeUnit>(SourceIdentity::make(submenu->nodeID(), statement))});
}

}  // namespace ondrix

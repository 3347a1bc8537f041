#pragma once
// The encoder of AppKit menu items: the item's statements and declaration, then
// "<item>.submenu = <submenu>" when it has a submenu.

#include "OndrixKit/Parsing/Elements/Object/ObjectElementEncoder.h"

namespace ondrix {

class MenuItemElement;

class MenuItemElementEncoder : public ObjectElementEncoder {
public:
    MenuItemElementEncoder(std::shared_ptr<MenuItemElement> element, GeneratorContext& context);

    void encode() override;
};

}  // namespace ondrix

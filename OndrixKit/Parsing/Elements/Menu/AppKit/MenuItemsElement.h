#pragma once
// The "items" list of an AppKit menu.

#include "OndrixKit/Parsing/Elements/Base/EncodableElement.h"

namespace ondrix {

class MenuItemElement;

class MenuItemsElement : public EncodableElement {
public:
    using EncodableElement::EncodableElement;

    // The menu items, in document order.
    std::vector<std::shared_ptr<MenuItemElement>> items() const;

    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

protected:
    // Items are never named by the file: the menu encoder names them after their menu.
    void didProcess() override;
};

}  // namespace ondrix

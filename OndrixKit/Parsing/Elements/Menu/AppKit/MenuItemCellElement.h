#pragma once
// The level of the cell hierarchy between button cells and pop-up button cells; no tag makes it itself.

#include "OndrixKit/Parsing/Elements/Controls/Button/ButtonCellElement.h"

namespace ondrix {

class MenuItemCellElement : public ButtonCellElement {
public:
    using ButtonCellElement::ButtonCellElement;

    std::string systemClassName() const override { return "NSMenuItemCell"; }
    std::string defaultTypeID() const override { return "MenuItemCell"; }
};

}  // namespace ondrix

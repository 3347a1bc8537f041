#pragma once
// The AppKit pop-up button: a button whose pop-up button cell holds the menu it shows. The menu is
// encoded with the button and set as its menu.

#include "OndrixKit/Parsing/Elements/Controls/Button/AKButtonElement.h"
#include "OndrixKit/Parsing/Elements/Menu/AppKit/MenuItemCellElement.h"

namespace ondrix {

class AppKitMenuElement;
class PopUpButtonCellElement;

class PopUpButtonElement : public AK::ButtonElement {
public:
    using AK::ButtonElement::ButtonElement;

    std::string systemClassName() const override { return "NSPopUpButton"; }
    std::string defaultTypeID() const override { return "PopUpButton"; }

    // The same cell as cell(), when it is a pop-up button cell.
    const std::shared_ptr<PopUpButtonCellElement>& popupButton() const { return popupButton_; }

    // Adopts a "popUpButtonCell" child as the button's cell.
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    // The button's encoder, which also sets the cell's menu as the button's menu.
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;

protected:
    // The cell's menu joins the button's children, so that it is encoded with the button.
    void didProcess() override;

private:
    std::shared_ptr<PopUpButtonCellElement> popupButton_;
};

class PopUpButtonCellElement : public MenuItemCellElement {
public:
    class ArrowPositionProperty : public EnumerationProperty {
    public:
        ArrowPositionProperty(const Element& element, std::string value, const AttributeType& attribute);
    };

    class PreferredEdgeProperty : public EnumerationProperty {
    public:
        PreferredEdgeProperty(const Element& element, std::string value, const AttributeType& attribute);
    };

    // The identifier of the selected item: read, never written nor resolved.
    class SelectedItemProperty : public AttributeProperty {
    public:
        SelectedItemProperty(const Element& element, std::string value, const AttributeType& attribute);
    };

    using MenuItemCellElement::MenuItemCellElement;

    std::string systemClassName() const override { return "NSPopUpButtonCell"; }
    std::string defaultTypeID() const override { return "PopUpButtonCell"; }

    const std::shared_ptr<AppKitMenuElement>& menu() const { return menu_; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

private:
    std::shared_ptr<AppKitMenuElement> menu_;
};

}  // namespace ondrix

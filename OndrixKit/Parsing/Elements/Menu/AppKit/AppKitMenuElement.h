#pragma once
// An AppKit menu: a top-level menu or an application's main menu is the class of a file of its own;
// a submenu or a pop-up button's menu is a variable of the file that holds it.

#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"

namespace ondrix {

class MenuItemsElement;

class AppKitMenuElement : public ObjectElement {
public:
    using ObjectElement::ObjectElement;

    const std::shared_ptr<StringProperty>& title() const { return title_; }
    void setTitle(std::shared_ptr<StringProperty> title) { title_ = std::move(title); }
    const std::shared_ptr<MenuItemsElement>& items() const { return items_; }
    void setItems(std::shared_ptr<MenuItemsElement> items) { items_ = std::move(items); }
    // Set for the menus the system fills ("main", "apple", "services", …); it makes the variable private(set).
    const std::shared_ptr<StringProperty>& systemMenu() const { return systemMenu_; }
    void setSystemMenu(std::shared_ptr<StringProperty> systemMenu) { systemMenu_ = std::move(systemMenu); }

    // "menu" followed by the title as an identifier, "customMenu" without a usable title.
    std::string defaultVariableID() const override;

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // A "point" child is kept and never written.
    std::shared_ptr<Property> propertyForNode(const NodeRef& node) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

    // Names the menu, then clears hasFailableCodingInitializer: an own-class menu's coding initializer
    // is not failable.
    void prepare(FileUnitContext& context) override;
    // NSMenuInitializer, the "init()" around super.init(title:) and the coding initializer, and
    // AppKitMenuElementEncoder.
    std::shared_ptr<InitializerType> makeInitializer(const EncodingContext& context) override;
    std::vector<std::shared_ptr<ConstructorType>> makeConstructors(const EncodingContext& context) override;
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;

protected:
    // Type word "Menu" and class "NSMenu"; a system menu's variable becomes private(set).
    void didProcess() override;

private:
    std::shared_ptr<StringProperty> title_;
    std::shared_ptr<MenuItemsElement> items_;
    std::shared_ptr<StringProperty> systemMenu_;
};

// A menu that is the class of a file of its own: a top-level menu, an application's main menu.
std::shared_ptr<AppKitMenuElement> makeFileMenu(const Element::NodeRef& node, const Element::ContextRef& context);

}  // namespace ondrix

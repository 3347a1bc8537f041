#pragma once
// One item of an AppKit menu: a separator, or a titled item with its action, key equivalent and submenu.

#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"

namespace ondrix {

class AppKitMenuElement;
class BoolProperty;
class KeyEquivalentModifierMaskProperty;
class StringTextProperty;

class MenuItemElement : public ObjectElement {
public:
    using ObjectElement::ObjectElement;

    std::string systemClassName() const override { return "NSMenuItem"; }
    std::string defaultTypeID() const override { return "MenuItem"; }

    const std::shared_ptr<BoolProperty>& isSeparatorItem() const { return isSeparatorItem_; }
    void setIsSeparatorItem(std::shared_ptr<BoolProperty> flag) { isSeparatorItem_ = std::move(flag); }
    const std::shared_ptr<StringProperty>& title() const { return title_; }
    void setTitle(std::shared_ptr<StringProperty> title) { title_ = std::move(title); }
    // A "string" child with the key "title".
    const std::shared_ptr<StringTextProperty>& stringTitle() const { return stringTitle_; }
    void setStringTitle(std::shared_ptr<StringTextProperty> title) { stringTitle_ = std::move(title); }
    // The submenu.
    const std::shared_ptr<AppKitMenuElement>& menu() const { return menu_; }
    void setMenu(std::shared_ptr<AppKitMenuElement> menu) { menu_ = std::move(menu); }
    // The "keyEquivalent" attribute (a StringProperty) or a "string" child of that key (a
    // KeyEquivalentProperty, which decodes base 64); the later one in the document.
    const std::shared_ptr<Property>& keyEquivalent() const { return keyEquivalent_; }
    void setKeyEquivalent(std::shared_ptr<Property> key) { keyEquivalent_ = std::move(key); }
    // The "modifierMask" child with the key "keyEquivalentModifierMask".
    const std::shared_ptr<KeyEquivalentModifierMaskProperty>& modifierMask() const { return modifierMask_; }

    // Whether the item's initializer gives it a key equivalent that is not empty.
    bool hasKeyEquivalent() const;

    // Whether the separator flag is present and true.
    bool isSeparator() const;
    // What the item's variable name ends with: "Separator", else the title (or string title) as an
    // identifier; none without either or when the title holds nothing usable.
    std::optional<std::string> variableNameStem() const;

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    // A "menu" child is the submenu, whatever its key.
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

    // A titled item's string title goes into its initializer; a separator's is written as "title = …".
    // An empty modifier mask is written ("[]") for an item with a key equivalent, which would otherwise
    // keep the Command modifier every new item starts with.
    void prepare(FileUnitContext& context) override;
    // NSMenuItemInitializer and MenuItemElementEncoder.
    std::shared_ptr<InitializerType> makeInitializer(const EncodingContext& context) override;
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;

private:
    std::shared_ptr<BoolProperty> isSeparatorItem_;
    std::shared_ptr<StringProperty> title_;
    std::shared_ptr<StringTextProperty> stringTitle_;
    std::shared_ptr<AppKitMenuElement> menu_;
    std::shared_ptr<Property> keyEquivalent_;
    std::shared_ptr<KeyEquivalentModifierMaskProperty> modifierMask_;
};

}  // namespace ondrix

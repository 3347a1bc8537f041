#pragma once
// The UIKit menu of a button, a bar button item or the document's objects: a variable created with
// "UIMenu(title: …, identifier: …, options: […], children: [keyCommand, …])", declared behind an iOS 15.0
// check. Its commands are variables of their own.

#include "OndrixKit/Parsing/Elements/Base/EncodableElement.h"
#include "OndrixKit/Parsing/Elements/Menu/UIKit/UIKitMenuElementElement.h"
#include "OndrixKit/Parsing/Properties/Base/AttributeProperty.h"
#include "OndrixKit/Parsing/Properties/Base/FlagSetProperty.h"

namespace ondrix {

// "identifier": UIMenu.Identifier(rawValue: "…").
class UIKitMenuIdentifierProperty : public AttributeProperty {
public:
    using AttributeProperty::AttributeProperty;

    SourceCode value(const EncodingContext& context) override;
    using AttributeProperty::value;
};

// "menuOptions": [.displayInline, .singleSelection, .destructive], "[]" for none.
class UIMenuOptionsProperty : public FlagSetProperty {
public:
    UIMenuOptionsProperty(const Element& element, NodeRef node, const std::string& key,
                          std::optional<std::string> name = std::nullopt);
};

// "children": the menu's commands, in document order; nothing else is claimed.
class UIKitMenuChildrenElement : public EncodableElement {
public:
    using EncodableElement::EncodableElement;

    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
};

class UIKitMenuElement : public UIKitMenuElementElement {
public:
    using UIKitMenuElementElement::UIKitMenuElementElement;

    const std::shared_ptr<UIKitMenuIdentifierProperty>& identifier() const { return identifier_; }
    void setIdentifier(std::shared_ptr<UIKitMenuIdentifierProperty> identifier) { identifier_ = std::move(identifier); }
    const std::shared_ptr<UIMenuOptionsProperty>& menuOptions() const { return menuOptions_; }
    void setMenuOptions(std::shared_ptr<UIMenuOptionsProperty> options) { menuOptions_ = std::move(options); }
    // The last "children" child.
    const std::shared_ptr<UIKitMenuChildrenElement>& children() const { return children_; }
    void setChildren(std::shared_ptr<UIKitMenuChildrenElement> children) { children_ = std::move(children); }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    // The canvas location, kept unwritten.
    std::shared_ptr<Property> propertyForNode(const NodeRef& node) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;
    std::shared_ptr<InitializerType> makeInitializer(const EncodingContext& context) override;

protected:
    // The type word "Menu" and the class "UIMenu".
    void didProcess() override;

private:
    std::shared_ptr<UIKitMenuIdentifierProperty> identifier_;
    std::shared_ptr<UIMenuOptionsProperty> menuOptions_;
    std::shared_ptr<UIKitMenuChildrenElement> children_;
};

}  // namespace ondrix

/*
 * Turns a UIKit menu node into an element and keeps what its creation call is later written from.
 * Attributes, keyed nodes and child elements each go through a factory method that claims the
 * names it knows and hands the others to the base class. The identifier and the options are stored
 * in fields and lose their encodable trait, because the UIKitMenuInitializer made here reads them
 * from those fields. The commands belong to the children element, so the menu reaches them through
 * it.
 */
#include "OndrixKit/Parsing/Elements/Menu/UIKit/UIKitMenuElement.h"

#include "OndrixKit/Parsing/Elements/Menu/UIKit/UICommandElement.h"
#include "OndrixKit/Parsing/Elements/Menu/UIKit/UIKitMenuInitializer.h"
#include "OndrixKit/Parsing/Elements/View/PointPropertyHook.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

namespace ondrix {

namespace {

const FlagSetProperty::Members menuOptions{{"displayInline", "singleSelection", "destructive"},
                                           {"displayInline", "singleSelection", "destructive"},
                                           FlagSetProperty::Style::list,
                                           false};

}  // namespace

SourceCode UIKitMenuIdentifierProperty::value(const EncodingContext&)
{
    // The placeholders are filled in list order. The argument-less value() is the attribute's own
    // text; this override would hide that overload if the header did not bring it back with a
    // using declaration.
    return SourceCode::expand("[*].[*]([*]: [*])",
                              {SourceCode::systemClassName("UIMenu"), SourceCode::systemClassName("Identifier"),
                               SourceCode::argumentLabel("rawValue"), SourceCode::stringValue(value())});
}

UIMenuOptionsProperty::UIMenuOptionsProperty(const Element& element, NodeRef node, const std::string& key,
                                             std::optional<std::string> name)
    : FlagSetProperty(element, std::move(node), key, std::move(name), menuOptions)
{
}

std::shared_ptr<Element> UIKitMenuChildrenElement::elementForNode(const NodeRef& node)
{
    // Returns null instead of asking the base class, so a nested "menu" tag, for example, yields
    // no element. Commands must be made as UIKeyCommandElement, since that is the type the menu's
    // initializer collects.
    if (node->tag().name() != "command")
        return nullptr;
    return makeElement<UIKeyCommandElement>(node, context());
}

std::shared_ptr<Property> UIKitMenuElement::propertyForAttribute(const AttributeType& attribute,
                                                                 const std::string& value)
{
    const std::string& name = attribute.attributeName();
    // "key" is claimed here but kept in no field, so neither the base class nor the creation call
    // sees it.
    if (name == "key")
        return std::make_shared<NonEncodableAttributeProperty>(*this, value, attribute);
    if (name != "identifier")
        return UIKitMenuElementElement::propertyForAttribute(attribute, value);
    identifier_ = std::make_shared<UIKitMenuIdentifierProperty>(*this, value, attribute);
    clearTrait(*identifier_, PropertyTraits::isEncodableProperty);
    return identifier_;
}

std::shared_ptr<Property> UIKitMenuElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    // Tag and key must both match; a "menuOptions" tag under another key is left to the base
    // class.
    if (node->tag().name() != "menuOptions" || key != "menuOptions")
        return UIKitMenuElementElement::propertyForKeyedNode(node, key);
    menuOptions_ = makeProperty<UIMenuOptionsProperty>(*this, node, key);
    clearTrait(*menuOptions_, PropertyTraits::isEncodableProperty);
    return menuOptions_;
}

std::shared_ptr<Property> UIKitMenuElement::propertyForNode(const NodeRef& node)
{
    return pointProperty(node, *this);
}

std::shared_ptr<Element> UIKitMenuElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() != "children")
        return UIKitMenuElementElement::elementForNode(node);
    // The element stored is the one returned, so commands later read into it are visible through
    // children_. A second "children" node replaces the first.
    children_ = makeElement<UIKitMenuChildrenElement>(node, context());
    return children_;
}

std::shared_ptr<InitializerType> UIKitMenuElement::makeInitializer(const EncodingContext& context)
{
    return std::make_shared<UIKitMenuInitializer>(std::static_pointer_cast<UIKitMenuElement>(shared_from_this()),
                                                  context);
}

void UIKitMenuElement::didProcess()
{
    // The base has to run first: it sets "MenuElement" and "UIMenuElement", which would otherwise
    // overwrite the values below.
    UIKitMenuElementElement::didProcess();
    setTypeID("Menu");
    setSuperClass("UIMenu");
}

}  // namespace ondrix

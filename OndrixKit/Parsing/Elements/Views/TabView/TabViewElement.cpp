/*
 * Reads a tab view with its items and writes the statements that tie them together. Parsing builds
 * a chain: the tab view keeps its items container, and an item keeps its identifier, label and
 * content view. On output, the item's initializer takes the identifier as an argument, the item's
 * encoder names the content view and assigns it, and the tab view's encoder adds the items.
 * Properties whose values are not to be assigned directly are kept but lose their encodable trait.
 */
#include "OndrixKit/Parsing/Elements/Views/TabView/TabViewElement.h"

#include "OndrixKit/Parsing/Elements/ATS/Properties/FontProperty.h"
#include "OndrixKit/Parsing/Elements/View/KeyedPropertyMaker.h"
#include "OndrixKit/Parsing/Elements/View/Properties/AutoresizingMaskProperty.h"
#include "OndrixKit/Parsing/Elements/Views/ElementTraitEditing.h"
#include "OndrixKit/Parsing/Encoding/CodeUnit.h"
#include "OndrixKit/Parsing/Encoding/Context/GeneratorContext.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Complex/Elements/RectElement.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

#include <array>

namespace ondrix {

namespace {

using Row = EnumerationProperty::Row;

constexpr std::array tabViewTypes = {
    Row{"leftTabsBezelBorder", "leftTabsBezelBorder"}, Row{"bottomTabsBezelBorder", "bottomTabsBezelBorder"},
    Row{"rightTabsBezelBorder", "rightTabsBezelBorder"}, Row{"noTabsNoBorder", "noTabsNoBorder"},
    Row{"noTabsBezelBorder", "noTabsBezelBorder"},   Row{"noTabsLineBorder", "noTabsLineBorder"},
};
constexpr EnumerationProperty::Table tabViewTypeTable{tabViewTypes, "OndrixKit/Parsing/Elements/Views/TabView/TabViewElement",
                                                      23, EnumerationProperty::Miss::unableToEncodeEnumeration};

// "type" needs both a new name and a table: type="noTabsNoBorder" sets `tabViewType` to the case
// noTabsNoBorder.
constexpr AttributeRow attributes[] = {
    {"drawsBackground", attributeOf<BoolProperty>},
    {"allowsTruncatedLabels", attributeOf<BoolProperty>},
    {"type", attributeOf<EnumerationProperty>, "tabViewType", {}, &tabViewTypeTable},
};

constexpr KeyedRow keyedChildren[] = {
    {"font", "font", keyedOf<FontProperty>},
};

}  // namespace

std::shared_ptr<Property> TabViewElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    // Handled ahead of the table because the property must also be stored in initialItem_. With
    // its trait cleared, it can be read but writes no assignment.
    if (attribute.attributeName() == "initialItem") {
        initialItem_ = std::make_shared<StringProperty>(*this, value, attribute);
        clearTrait(*initialItem_, PropertyTraits::isEncodableProperty);
        return initialItem_;
    }
    if (auto property = propertyFromTable(attributes, *this, attribute, value))
        return property;
    return AKViewElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Property> TabViewElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    if (auto property = propertyFromTable(keyedChildren, *this, node, key))
        return property;
    return makeKeyedProperty(node, key, *this);
}

std::shared_ptr<Element> TabViewElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() == "tabViewItems") {
        // Stored for the encoder, which walks its items. Without this node the pointer stays null
        // and no item is added.
        tabViewItems_ = makeElement<TabViewItemsElement>(node, context());
        return tabViewItems_;
    }
    return AKViewElement::elementForNode(node);
}

std::shared_ptr<ElementEncoderType> TabViewElement::makeElementEncoder(GeneratorContext& context)
{
    return std::make_shared<TabViewElementEncoder>(std::static_pointer_cast<TabViewElement>(shared_from_this()), context);
}

TabViewElementEncoder::TabViewElementEncoder(std::shared_ptr<TabViewElement> element, GeneratorContext& context)
    : ViewElementEncoder(std::move(element), context)
{
}

void TabViewElementEncoder::encode()
{
    const auto tabView = elementAs<TabViewElement>();
    // Returning here also holds back the addTabViewItem statements, which would otherwise refer to
    // a tab view that is not written.
    if (!tabView->traits().contains(ElementTraits::isEncodableElement))
        return;
    // The tab view's own code goes in before the calls that use it.
    ViewElementEncoder::encode();
    if (!tabView->tabViewItems())
        return;
    std::vector<CodeUnitPtr> units;
    // One call per item, in the order the container lists them. The template begins with the
    // method name, so the receiver comes from variableExpression(). Using the item's node ID ties
    // the statement to the item rather than to the tab view.
    for (const auto& item : tabView->tabViewItems()->items()) {
        auto code = tabView->variableExpression() +
                    SourceCode::expand("[*]([*])", {SourceCode::methodName("addTabViewItem"), item->variable().code()});
        units.push_back(std::make_shared<CodeUnit>(SourceIdentity::make(item->nodeID(), std::move(code))));
    }
    context().addStatements(std::move(units));
}

std::shared_ptr<Element> TabViewItemsElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() == "tabViewItem")
        return makeElement<TabViewItemElement>(node, context());
    // No base is asked here: a tag other than "tabViewItem" yields no element.
    return nullptr;
}

std::shared_ptr<Property> TabViewItemElement::propertyForAttribute(const AttributeType& attribute,
                                                                   const std::string& value)
{
    const auto& name = attribute.attributeName();
    if (name == "identifier") {
        identifier_ = std::make_shared<StringProperty>(*this, value, attribute);
        // The identifier is written as an initializer argument, so its trait is cleared to avoid a
        // second, separate assignment.
        clearTrait(*identifier_, PropertyTraits::isEncodableProperty);
        return identifier_;
    }
    if (name == "label") {
        // Unlike the identifier, the label keeps its traits, so it is not held back from being
        // written as an assignment.
        label_ = std::make_shared<StringProperty>(*this, value, attribute);
        return label_;
    }
    return ObjectElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Element> TabViewItemElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() != "view")
        return ObjectElement::elementForNode(node);
    view_ = makeElement<AKViewElement>(node, context());
    // The frame and the autoresizing mask stay readable on the view but write no code. Either may
    // be absent, hence the checks, and both can be looked up only after makeElement has returned
    // the view.
    if (const auto& frame = view_->frame())
        clearTraits(*frame, ElementTraits::isEncodableElement);
    if (const auto mask = view_->propertyFor<AutoresizingMaskProperty>())
        clearTrait(*mask, PropertyTraits::isEncodableProperty);
    return view_;
}

void TabViewItemElement::didProcess()
{
    ObjectElement::didProcess();
    // The view takes no part in context registration; its variable comes from the item's encoder.
    // An item without a view has nothing to clear.
    if (view_)
        clearTraits(*view_, ElementTraits::performContextRegistration);
}

std::shared_ptr<InitializerType> TabViewItemElement::makeInitializer(const EncodingContext& context)
{
    // identifier_ may be null here; the initializer checks for that itself.
    return std::make_shared<TabViewItemInitializer>(std::static_pointer_cast<TabViewItemElement>(shared_from_this()),
                                                    context, identifier_);
}

std::shared_ptr<ElementEncoderType> TabViewItemElement::makeElementEncoder(GeneratorContext& context)
{
    return std::make_shared<TabViewItemElementEncoder>(std::static_pointer_cast<TabViewItemElement>(shared_from_this()),
                                                       context);
}

TabViewItemElementEncoder::TabViewItemElementEncoder(std::shared_ptr<TabViewItemElement> element,
                                                     GeneratorContext& context)
    : ObjectElementEncoder(std::move(element), context)
{
}

void TabViewItemElementEncoder::encode()
{
    const auto item = elementAs<TabViewItemElement>();
    const auto& view = item->view();
    // An item whose variable is `tabItem` gets a view named `tabItemView`. The name is set before
    // the base encodes, so that code written there and the assignment below agree.
    if (view)
        view->setVariable(Variable::value(item->variable().text() + "View"));
    ObjectElementEncoder::encode();
    if (!view)
        return;
    // Gives `tabItem.view = tabItemView` for the names above. The statement follows the item's own
    // code and is tied to the view's node.
    auto code = SourceCode::expand("[*].[*] = [*]", {item->variable().code(), SourceCode::propertyName("view"),
                                                     view->variable().code()});
    context().addStatements({std::make_shared<CodeUnit>(SourceIdentity::make(view->nodeID(), std::move(code)))});
}

TabViewItemInitializer::TabViewItemInitializer(std::shared_ptr<TabViewItemElement> element,
                                               const EncodingContext& context, std::shared_ptr<StringProperty> identifier)
    : EncodingInitializer(std::move(element), context), identifier_(std::move(identifier))
{
}

SourceIdentityPtr TabViewItemInitializer::id() const
{
    // Without an identifier there is no argument to pass, so the base's initializer is used.
    if (!identifier_)
        return EncodingInitializer::id();
    const auto [name, isCustom] = className();
    // An identifier "first" gives the class name followed by `(identifier: "first")`. isCustom
    // changes only how the class name is marked, as the document's own or the system's, not the
    // shape of the call.
    auto code = SourceCode::expand("[*]([*]: [*])", {isCustom ? SourceCode::className(name) : SourceCode::systemClassName(name),
                                                     SourceCode::argumentLabel("identifier"), identifier_->value(context())});
    // Carrying the attribute's ID beside the node's links the code to the identifier attribute as
    // well as to the item.
    return SourceIdentity::make(nodeID(), identifier_->attributeID(), std::move(code));
}

}  // namespace ondrix

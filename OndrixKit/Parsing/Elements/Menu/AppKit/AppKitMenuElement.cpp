/*
 * Reads an AppKit menu and supplies the pieces that generate it. While the node is parsed, the
 * title, the system menu name and the items element are stored in fields as well as returned to
 * the parser. didProcess then fixes the type and class, and prepare adjusts the traits. The
 * initializer, constructors and encoder are made from that finished state, so they should be
 * requested after parsing.
 */
#include "OndrixKit/Parsing/Elements/Menu/AppKit/AppKitMenuElement.h"

#include "OndrixKit/Parsing/Elements/Menu/AppKit/AppKitMenuElementEncoder.h"
#include "OndrixKit/Parsing/Elements/Menu/AppKit/InitializerArgument.h"
#include "OndrixKit/Parsing/Elements/Menu/AppKit/MenuItemsElement.h"
#include "OndrixKit/Parsing/Elements/Menu/AppKit/NSMenuInitializer.h"
#include "OndrixKit/Parsing/Elements/View/PointPropertyHook.h"
#include "OndrixKit/Parsing/Encoding/Constructors/ObjectConstructor.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"

namespace ondrix {

namespace {

constexpr TraitEdits kept{.clearsEncodable = true};

// The title reaches the generated code through the initializer and so defines no property of its
// own; "systemMenu" is read for its effect on access but is not encoded.
constexpr AttributeRow attributes[] = {
    {"autoenablesItems", attributeOf<BoolProperty>},
    {"title", initializerArgument<StringProperty>},
    {"systemMenu", attributeOf<StringProperty>, {}, kept},
    {"key", attributeOf<NonEncodableAttributeProperty>},
};

}  // namespace

std::string AppKitMenuElement::defaultVariableID() const
{
    if (title_) {
        // A title whose identifier comes out as "File" gives "menuFile". A title with nothing
        // usable in it leaves the name empty and falls through to the fixed name.
        if (auto name = Class::fromTitle(title_->value()).name; !name.empty())
            return "menu" + name;
    }
    return "customMenu";
}

std::shared_ptr<Property> AppKitMenuElement::propertyForAttribute(const AttributeType& attribute,
                                                                  const std::string& value)
{
    auto property = propertyFromTable(attributes, *this, attribute, value);
    if (!property)
        return ObjectElement::propertyForAttribute(attribute, value);
    const auto& name = attribute.attributeName();
    // The casts are unchecked and rely on both rows producing a StringProperty; changing a row's
    // type means changing the field and the cast with it.
    if (name == "title")
        title_ = std::static_pointer_cast<StringProperty>(property);
    else if (name == "systemMenu")
        systemMenu_ = std::static_pointer_cast<StringProperty>(property);
    return property;
}

std::shared_ptr<Property> AppKitMenuElement::propertyForNode(const NodeRef& node)
{
    if (auto point = pointProperty(node, *this))
        return point;
    return ObjectElement::propertyForNode(node);
}

std::shared_ptr<Element> AppKitMenuElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() != "items")
        return ObjectElement::elementForNode(node);
    // Kept in a field as well as returned, because the encoder reaches the items through items().
    // A menu without this child leaves items_ null.
    items_ = makeElement<MenuItemsElement>(node, context());
    return items_;
}

void AppKitMenuElement::didProcess()
{
    // The base runs first so that the type and class set here are the ones that remain.
    ObjectElement::didProcess();
    setTypeID("Menu");
    setSuperClass("NSMenu");
    if (systemMenu_)
        setAccessLevel(AccessLevel::privateSet);
}

void AppKitMenuElement::prepare(FileUnitContext& context)
{
    ObjectElement::prepare(context);
    // Read after the base has prepared, so that its changes to the traits are kept when the set is
    // written back.
    auto traits = this->traits();
    traits.remove(ElementTraits::hasFailableCodingInitializer);
    setTraits(traits);
}

std::shared_ptr<InitializerType> AppKitMenuElement::makeInitializer(const EncodingContext& context)
{
    // title_ is null when the menu has no "title" attribute, and is passed on as it is.
    return std::make_shared<NSMenuInitializer>(std::static_pointer_cast<AppKitMenuElement>(shared_from_this()),
                                               context, title_);
}

std::vector<std::shared_ptr<ConstructorType>> AppKitMenuElement::makeConstructors(const EncodingContext& context)
{
    return objectConstructors(shared_from_this(), context);
}

std::shared_ptr<ElementEncoderType> AppKitMenuElement::makeElementEncoder(GeneratorContext& context)
{
    return std::make_shared<AppKitMenuElementEncoder>(std::static_pointer_cast<AppKitMenuElement>(shared_from_this()),
                                                      context);
}

std::shared_ptr<AppKitMenuElement> makeFileMenu(const Element::NodeRef& node, const Element::ContextRef& context)
{
    auto menu = makeElement<AppKitMenuElement>(node, context);
    // Added to the traits the element already has. This trait is what separates a file's own menu
    // from a submenu, which MenuItemElement makes without it.
    menu->setTraits(menu->traits() | ElementTraits::definesFileUnit);
    return menu;
}

}  // namespace ondrix

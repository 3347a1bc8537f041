/*
 * Reads one menu item, whose title and key equivalent can each arrive as an attribute or as a
 * keyed child. Both forms are remembered in fields, since the initializer takes them as arguments.
 * Those fields also feed variableNameStem, which the menu's encoder uses to name the item. Once
 * parsing is done, prepare decides which of the children still get a statement of their own.
 */
#include "OndrixKit/Parsing/Elements/Menu/AppKit/MenuItemElement.h"

#include "OndrixKit/Parsing/Elements/Base/ModelCast.h"
#include "OndrixKit/Parsing/Elements/Controls/Cells/CellElement.h"
#include "OndrixKit/Parsing/Elements/Menu/AppKit/AppKitMenuElement.h"
#include "OndrixKit/Parsing/Elements/Menu/AppKit/InitializerArgument.h"
#include "OndrixKit/Parsing/Elements/Menu/AppKit/MenuItemElementEncoder.h"
#include "OndrixKit/Parsing/Elements/Menu/AppKit/NSMenuItemInitializer.h"
#include "OndrixKit/Parsing/Properties/Base/FlagSetProperty.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/IntProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/KeyEquivalentProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringTextProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

namespace ondrix {

namespace {

// The title, key equivalent and separator flag go into the initializer call; the remaining rows
// become ordinary property assignments.
constexpr AttributeRow attributes[] = {
    {"title", initializerArgument<StringProperty>},
    {"keyEquivalent", initializerArgument<StringProperty>},
    {"hidden", attributeOf<BoolProperty>, "isHidden"},
    {"enabled", attributeOf<BoolProperty>, "isEnabled"},
    {"isSeparatorItem", initializerArgument<BoolProperty>},
    {"state", attributeOf<StateProperty>},
    {"tag", attributeOf<IntProperty>},
};

// A row matches on tag and key together, which is how two "string" children lead to different
// property classes.
constexpr KeyedRow keyedChildren[] = {
    {"string", "title", keyedOf<StringTextProperty>},
    {"string", "keyEquivalent", keyedInitializerArgument<KeyEquivalentProperty>},
    {"modifierMask", "keyEquivalentModifierMask", keyedOf<KeyEquivalentModifierMaskProperty>},
};

}  // namespace

bool MenuItemElement::isSeparator() const
{
    // An absent attribute and an explicit "NO" both mean an ordinary item.
    return isSeparatorItem_ && isSeparatorItem_->boolValue();
}

bool MenuItemElement::hasKeyEquivalent() const
{
    // A key equivalent that won't be encoded counts as none, whatever text it holds.
    if (!keyEquivalent_ || !keyEquivalent_->traits().contains(PropertyTraits::isEncodableProperty))
        return false;
    // The field is typed as the base Property because a child and an attribute store different
    // classes in it; each is tried in turn, and empty text counts as no key equivalent.
    if (const auto text = modelCast<KeyEquivalentProperty>(keyEquivalent_))
        return !text->keyEquivalent().empty();
    if (const auto attribute = modelCast<StringProperty>(keyEquivalent_))
        return !attribute->value().empty();
    return false;
}

std::optional<std::string> MenuItemElement::variableNameStem() const
{
    // Comes before the title, so a separator is named "Separator" even if it has one.
    if (isSeparator())
        return "Separator";
    std::string text;
    // The attribute wins over the child. If its text yields no identifier the result is nullopt,
    // without a second try on the child's text.
    if (title_)
        text = title_->value();
    else if (stringTitle_)
        text = stringTitle_->text();
    else
        return std::nullopt;
    auto name = Class::fromTitle(text).name;
    if (name.empty())
        return std::nullopt;
    return name;
}

std::shared_ptr<Property> MenuItemElement::propertyForAttribute(const AttributeType& attribute,
                                                                const std::string& value)
{
    auto property = propertyFromTable(attributes, *this, attribute, value);
    if (!property)
        return ObjectElement::propertyForAttribute(attribute, value);
    const auto& name = attribute.attributeName();
    if (name == "title")
        title_ = std::static_pointer_cast<StringProperty>(property);
    else if (name == "keyEquivalent")
        keyEquivalent_ = property;
    else if (name == "isSeparatorItem")
        isSeparatorItem_ = std::static_pointer_cast<BoolProperty>(property);
    return property;
}

std::shared_ptr<Property> MenuItemElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    auto property = propertyFromTable(keyedChildren, *this, node, key);
    if (!property)
        return ObjectElement::propertyForKeyedNode(node, key);
    // Sorted by the class of the property rather than by key, so each keyed row needs a class of
    // its own to land in the right field.
    if (auto title = modelCast<StringTextProperty>(property))
        stringTitle_ = std::move(title);
    else if (modelCast<KeyEquivalentProperty>(property))
        keyEquivalent_ = property;
    else if (auto mask = modelCast<KeyEquivalentModifierMaskProperty>(property))
        modifierMask_ = std::move(mask);
    return property;
}

std::shared_ptr<Element> MenuItemElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() != "menu")
        return ObjectElement::elementForNode(node);
    // A submenu is made without definesFileUnit, so it stays in the file of the menu that holds
    // it.
    menu_ = makeElement<AppKitMenuElement>(node, context());
    return menu_;
}

void MenuItemElement::prepare(FileUnitContext& context)
{
    ObjectElement::prepare(context);
    // An ordinary item hands its string title to the initializer, so a separate statement would
    // set it twice.
    if (!isSeparator() && stringTitle_)
        clearTrait(*stringTitle_, PropertyTraits::isEncodableProperty);
    // An empty mask is not the same as no mask: AppKit defaults to Command, so a key equivalent
    // without modifiers must have the empty mask written out. Without a key equivalent, or on a
    // separator, it has no effect and is dropped. A mask with modifiers keeps the trait it had.
    if (modifierMask_ && modifierMask_->isEmpty())
        setTrait(*modifierMask_, PropertyTraits::isEncodableProperty, !isSeparator() && hasKeyEquivalent());
}

std::shared_ptr<InitializerType> MenuItemElement::makeInitializer(const EncodingContext& context)
{
    // Both title forms and the separator flag are handed over, any of them possibly null; choosing
    // between them is left to the initializer.
    return std::make_shared<NSMenuItemInitializer>(std::static_pointer_cast<MenuItemElement>(shared_from_this()),
                                                   context, keyEquivalent_, isSeparatorItem_, title_, stringTitle_);
}

std::shared_ptr<ElementEncoderType> MenuItemElement::makeElementEncoder(GeneratorContext& context)
{
    return std::make_shared<MenuItemElementEncoder>(std::static_pointer_cast<MenuItemElement>(shared_from_this()),
                                                    context);
}

}  // namespace ondrix

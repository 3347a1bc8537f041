/*
 * Turns a "barButtonItem" node into properties and child elements, then into the code that creates
 * and sets up the item. Each lookup tries the rows and tags of the item itself first and falls
 * back to BarItemElement, so shared attributes such as the title need no rows here. The key and
 * the menu are also stored in members while the node is read, because naming and encoding need
 * them later. When code is written, the initializer picks the creating expression from the system
 * item, and the encoder writes the item's statements before its variations, which reuse the item's
 * variable.
 */
#include "OndrixKit/Parsing/Elements/Views/BarItems/BarButtonItemElement.h"

#include "OndrixKit/Parsing/Elements/Base/ElementMaker.h"
#include "OndrixKit/Parsing/Elements/Controls/Button/UKButtonElement.h"
#include "OndrixKit/Parsing/Elements/Menu/UIKit/UIKitMenuElement.h"
#include "OndrixKit/Parsing/Encoding/Context/GeneratorContext.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Complex/ColorProperty.h"
#include "OndrixKit/Parsing/Properties/Complex/MaskElement.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

#include <array>
#include <string_view>

namespace ondrix {

namespace {

constexpr std::string_view itemFile = "OndrixKit/Parsing/Elements/Views/BarItems/BarButtonItemElement";

using Row = EnumerationProperty::Row;

constexpr std::array systemItems = {
    Row{"edit", "edit"},         Row{"flexibleSpace", "flexibleSpace"}, Row{"cancel", "cancel"},
    Row{"save", "save"},         Row{"fixedSpace", "fixedSpace"},       Row{"add", "add"},
    Row{"done", "done"},         Row{"undo", "undo"},                   Row{"redo", "redo"},
    Row{"compose", "compose"},   Row{"reply", "reply"},                 Row{"action", "action"},
    Row{"organize", "organize"}, Row{"trash", "trash"},                 Row{"bookmarks", "bookmarks"},
    Row{"search", "search"},     Row{"refresh", "refresh"},             Row{"stop", "stop"},
    Row{"camera", "camera"},     Row{"play", "play"},                   Row{"pause", "pause"},
    Row{"rewind", "rewind"},     Row{"fastForward", "fastForward"},     Row{"pageCurl", "pageCurl"},
};
constexpr EnumerationProperty::Table systemItemTable{systemItems, itemFile, 30};
// UIKit's own default style is plain, and that is the row carrying the extra flag.
constexpr std::array styles = {Row{"done", "done"}, Row{"plain", "plain", true}};
constexpr EnumerationProperty::Table styleTable{styles, itemFile, 40};

// Only the first row has an availability, as UIKit offers that member from iOS 15.0. "key" has no
// row because propertyForAttribute takes it before looking here.
constexpr AttributeRow itemRows[] = {
    {"changesSelectionAsPrimaryAction", attributeOf<BoolProperty>, {}, {}, nullptr, std::nullopt,
     AvailabilitySpec::iOS_15_0},
    {"width", attributeOf<FloatProperty>},
    {"systemItem", attributeOf<BarButtonItemElement::SystemItemProperty>},
    {"style", attributeOf<BarButtonItemElement::StyleProperty>},
};

// Shared by the item and its variations, so a tint colour is read the same way in both.
constexpr KeyedRow tintRows[] = {
    {"color", "tintColor", keyedOf<ColorProperty>},
};

}  // namespace

BarButtonItemElement::SystemItemProperty::SystemItemProperty(const Element& element, std::string value,
                                                             const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    mapValue(systemItemTable);
    // Without this the system item would also be written as an assignment. The property stays on
    // the element, where BarButtonItemInitializer::id() finds it by type.
    clearTrait(*this, PropertyTraits::isEncodableProperty);
}

BarButtonItemElement::StyleProperty::StyleProperty(const Element& element, std::string value,
                                                   const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    mapValue(styleTable);
}

std::string BarButtonItemElement::defaultVariableID() const
{
    // The key is null for an item without a "key" attribute, so it is tested before its value is
    // read. A key of "rightBarButtonItem" becomes the variable ID as it stands, while
    // "backBarButtonItem" gets the base class's name.
    if (key_ && (key_->value() == "leftBarButtonItem" || key_->value() == "rightBarButtonItem"))
        return key_->value();
    return BarItemElement::defaultVariableID();
}

std::shared_ptr<Property> BarButtonItemElement::propertyForAttribute(const AttributeType& attribute,
                                                                     const std::string& value)
{
    if (attribute.attributeName() == "key") {
        // Kept in the member for defaultVariableID() and also returned, so it still counts as one
        // of the item's properties. Clearing the trait keeps a "key" assignment out of the written
        // code.
        key_ = std::make_shared<AttributeProperty>(*this, value, attribute);
        clearTrait(*key_, PropertyTraits::isEncodableProperty);
        return key_;
    }
    if (auto property = propertyFromTable(itemRows, *this, attribute, value))
        return property;
    return BarItemElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Property> BarButtonItemElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    // The tint is tried first; inset keys find no row here and reach the base class.
    if (auto property = propertyFromTable(tintRows, *this, node, key))
        return property;
    return BarItemElement::propertyForKeyedNode(node, key);
}

std::shared_ptr<Element> BarButtonItemElement::elementForNode(const NodeRef& node)
{
    const auto& tag = node->tag().name();
    // Tested ahead of the general factory so that the variation is of the type that reads the tint
    // colour.
    if (tag == "variation")
        return makeElement<BarButtonItemVariationElement>(node, context());
    if (tag == "menu") {
        menu_ = makeElement<UIKitMenuElement>(node, context());
        return menu_;
    }
    // The factory comes before the base class, so a tag known to both is made by the factory.
    // "imageReference" and "userDefinedRuntimeAttributes" reach BarItemElement only when the
    // factory returns null.
    if (auto made = makeElement(node, context()))
        return made;
    return BarItemElement::elementForNode(node);
}

std::shared_ptr<InitializerType> BarButtonItemElement::makeInitializer(const EncodingContext& context)
{
    // shared_from_this() needs the element to be owned by a shared_ptr already, so this cannot be
    // called on one built on the stack or from its constructor.
    return std::make_shared<BarButtonItemInitializer>(
        std::static_pointer_cast<BarButtonItemElement>(shared_from_this()), context);
}

std::shared_ptr<ElementEncoderType> BarButtonItemElement::makeElementEncoder(GeneratorContext& context)
{
    return std::make_shared<BarButtonItemElementEncoder>(
        std::static_pointer_cast<BarButtonItemElement>(shared_from_this()), context);
}

BarButtonItemInitializer::BarButtonItemInitializer(std::shared_ptr<BarButtonItemElement> element,
                                                   const EncodingContext& context)
    : EncodingInitializer(std::move(element), context)
{
}

SourceIdentityPtr BarButtonItemInitializer::id() const
{
    const auto systemItem = element()->propertyFor<BarButtonItemElement::SystemItemProperty>();
    if (!systemItem)
        return EncodingInitializer::id();
    // A refused item would leave a lone dot; the plain item stands in, marked.
    if (systemItem->enumerationValue().empty()) {
        auto line = EncodingInitializer::id();
        line->setHasErrors(true);
        return line;
    }
    // The class name is taken from the element rather than fixed, so an item with a custom class
    // is created through that class. The flag only chooses how the name is marked in the code.
    const auto [name, isCustom] = className();
    const auto nameCode = isCustom ? SourceCode::className(name) : SourceCode::systemClassName(name);
    // The slots are filled in list order: class, label, value, label, label. The identity carries
    // the system item's node ID and name, which ties the creating line to that property and not to
    // the item as a whole.
    return SourceIdentity::make(
        systemItem->nodeID(), systemItem->name(),
        SourceCode::expand("[*]([*]: [*], [*]: nil, [*]: nil)",
                           {nameCode, SourceCode::argumentLabel("barButtonSystemItem"),
                            SourceCode::enumerationValue(systemItem->enumerationValue()),
                            SourceCode::argumentLabel("target"), SourceCode::argumentLabel("action")}));
}

BarButtonItemElementEncoder::BarButtonItemElementEncoder(std::shared_ptr<BarButtonItemElement> element,
                                                         GeneratorContext& context)
    : ObjectElementEncoder(std::move(element), context)
{
}

void BarButtonItemElementEncoder::encode()
{
    // The variations assign to the item's variable, so the statements that set the item up have to
    // come first.
    ObjectElementEncoder::encode();
    encodeVariations();
}

std::vector<CodeUnitPtr> BarButtonItemElementEncoder::extraStatements()
{
    const auto item = elementAs<BarButtonItemElement>();
    // Null when the node had no "menu" child; the empty list then adds nothing.
    if (const auto& menu = item->menu())
        return {menuAssignment(*item, *menu)};
    return {};
}

void BarButtonItemElementEncoder::encodeVariations()
{
    const auto item = elementAs<BarButtonItemElement>();
    const bool isRoot = item->traits().contains(ElementTraits::isRoot);
    for (const auto& variation : item->elementsFor<VariationElement>()) {
        // A variation with a mask is left out entirely, whatever else it holds.
        if (variation->elementFor<MaskElement>())
            continue;
        // Must be set before the encoder is made, so that the variation's statements address the
        // item and not a variable of their own.
        variation->setVariable(item->variable());
        // Adds the root trait to those the variation already has, so item and variation agree on
        // whether they are the root.
        if (isRoot)
            variation->setTraits(variation->traits() | ElementTraits::isRoot);
        // Only the statement groups are taken from the variation's encoder; its encode() is not
        // called here.
        context().addVariationGroups(variation->makeElementEncoder(context())->statementGroups());
    }
}

std::shared_ptr<Element> BarItemVariationElement::elementForNode(const NodeRef& node)
{
    // Making an element of the mask is what lets encodeVariations() find it and pass over the
    // variation.
    if (node->tag().name() == "mask")
        return makeElement<MaskElement>(node, context());
    return VariationElement::elementForNode(node);
}

std::shared_ptr<Property> BarButtonItemVariationElement::propertyForKeyedNode(const NodeRef& node,
                                                                             const std::string& key)
{
    // There is no fallback to the base class here, so image insets inside a variation are not
    // read.
    return propertyFromTable(tintRows, *this, node, key);
}

std::shared_ptr<Element> barButtonItemListChild(const Element::NodeRef& node, const Element::ContextRef& context)
{
    // Null marks a tag this hook does not handle.
    if (node->tag().name() == "barButtonItem")
        return makeElement<BarButtonItemElement>(node, context);
    return nullptr;
}

}  // namespace ondrix

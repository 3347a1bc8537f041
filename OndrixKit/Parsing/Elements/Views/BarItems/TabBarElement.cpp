/*
 * Maps the attributes and children of a tab bar to properties and elements, and names the bar's
 * items before the bar is encoded. Each lookup tries the tables here first and falls back to
 * shared view handling, so a local row wins over a general one. The bar and its variation read the
 * same image and colour tables, while layout and style rows belong to the bar alone. Parsing
 * stores the "items" child in items_, items() reads it back, and the encoder relies on that list,
 * so the child nodes have to be parsed before encoding starts.
 */
#include "OndrixKit/Parsing/Elements/Views/BarItems/TabBarElement.h"

#include "OndrixKit/Parsing/Elements/View/KeyedPropertyMaker.h"
#include "OndrixKit/Parsing/Elements/Views/BarItems/BarItemElement.h"
#include "OndrixKit/Parsing/Elements/Views/BarItems/TabBarItemElement.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Complex/ColorProperty.h"
#include "OndrixKit/Parsing/Properties/Image/ImageProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

#include <array>

namespace ondrix {

namespace {

using Row = EnumerationProperty::Row;

constexpr std::array itemPositionings = {Row{"fill", "fill"}, Row{"centered", "centered"}};

class ItemPositioningProperty : public EnumerationProperty {
public:
    ItemPositioningProperty(const Element& element, std::string value, const AttributeType& attribute)
        : EnumerationProperty(element, std::move(value), attribute)
    {
        mapValue({itemPositionings, "OndrixKit/Parsing/Elements/Views/BarItems/TabBarElement", 30});
    }
};

// The "items" of a tab bar: tab bar items, declared and not installed.
class TabBarItemsElement : public EncodableElement {
public:
    using EncodableElement::EncodableElement;

    // Other tags give null here instead of going to a base class, so this list creates nothing but
    // tab bar items.
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override
    {
        if (node->tag().name() == "tabBarItem")
            return makeElement<TabBarItemElement>(node, context());
        return nullptr;
    }
};

// Kept apart from tabBarRows because a variation looks up images too, but has no use for rows such
// as "itemWidth".
constexpr AttributeRow imageRows[] = {
    {"backgroundImage", attributeOf<ImageProperty>},
    {"shadowImage", attributeOf<ImageProperty>},
    {"selectionIndicatorImage", attributeOf<ImageProperty>},
};

// The third column gives the property name where it differs from the attribute: "translucent" is
// written as "isTranslucent", the Swift name in UIKit.
constexpr AttributeRow tabBarRows[] = {
    {"translucent", attributeOf<BoolProperty>, "isTranslucent"},
    {"itemPositioning", attributeOf<ItemPositioningProperty>},
    {"itemSpacing", attributeOf<FloatProperty>},
    {"itemWidth", attributeOf<FloatProperty>},
    {"barStyle", attributeOf<BarStyleProperty>},
};


// A row matches on both the tag and the key, so a "color" child keyed "tintColor" passes through
// this table unmatched and is left to the fallback of the caller.
constexpr KeyedRow colorRows[] = {
    {"color", "barTintColor", keyedOf<ColorProperty>},
    {"color", "selectedImageTintColor", keyedOf<ColorProperty>, {}, {.setsDeprecated = true}},
};

}  // namespace

std::shared_ptr<Property> TabBarElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    if (auto property = propertyFromTable(imageRows, *this, attribute, value))
        return property;
    if (auto property = propertyFromTable(tabBarRows, *this, attribute, value))
        return property;
    return UKViewElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Property> TabBarElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    if (auto property = propertyFromTable(colorRows, *this, node, key))
        return property;
    // Keys outside colorRows go to the general view maker, which is handed this bar as the owner
    // of the new property.
    return makeKeyedProperty(node, key, *this);
}

std::shared_ptr<Element> TabBarElement::elementForNode(const NodeRef& node)
{
    const auto& tag = node->tag().name();
    // The assignment both remembers the list and returns it as the child. A second "items" child
    // would replace the first in items_, and items() would then report the later list alone.
    if (tag == "items")
        return items_ = makeElement<TabBarItemsElement>(node, context());
    // Handled before the base class so that the variation gets the tab bar's own type, with its
    // image and colour rows.
    if (tag == "variation")
        return makeElement<TabBarVariationElement>(node, context());
    return UKViewElement::elementForNode(node);
}

std::vector<std::shared_ptr<TabBarItemElement>> TabBarElement::items() const
{
    // A bar without an "items" child has a null items_, so the encoder gets an empty list and
    // there is nothing to name.
    if (!items_)
        return {};
    return items_->elementsFor<TabBarItemElement>();
}

std::shared_ptr<ElementEncoderType> TabBarElement::makeElementEncoder(GeneratorContext& context)
{
    // shared_from_this() needs the element to be owned by a shared_ptr already, and it returns a
    // base pointer, hence the cast. The encoder shares ownership of the bar.
    return std::make_shared<TabBarElementEncoder>(std::static_pointer_cast<TabBarElement>(shared_from_this()), context);
}

TabBarElementEncoder::TabBarElementEncoder(std::shared_ptr<TabBarElement> element, GeneratorContext& context)
    : ViewElementEncoder(std::move(element), context)
{
}

void TabBarElementEncoder::encode()
{
    const auto bar = elementAs<TabBarElement>();
    // Numbered always: "tabBarItem" would redeclare a view controller's own item.
    nameItemsAfterBar(bar->items(), bar->variable(), true);
    // Comes after the naming, so the item variables already hold their final names when the bar is
    // encoded.
    ViewElementEncoder::encode();
}

std::shared_ptr<Property> TabBarElement::TabBarVariationElement::propertyForAttribute(const AttributeType& attribute,
                                                                                      const std::string& value)
{
    if (auto property = propertyFromTable(imageRows, *this, attribute, value))
        return property;
    // Attributes that are not images, such as the bar's "itemSpacing", skip tabBarRows and are
    // left to the catalog variation.
    return CatalogVariationElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Property> TabBarElement::TabBarVariationElement::propertyForKeyedNode(const NodeRef& node,
                                                                                      const std::string& key)
{
    if (auto property = propertyFromTable(colorRows, *this, node, key))
        return property;
    // Narrower than the bar's own fallback: after the two colours of the table, a variation tries
    // the tint colour helper and not the general view maker.
    return tintColorProperty(node, key, *this);
}

}  // namespace ondrix

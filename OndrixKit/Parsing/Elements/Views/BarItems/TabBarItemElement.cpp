/*
 * Reads a tab bar item and decides whether it is created as a plain object or through UIKit's
 * system-item initializer. That initializer takes the tag as an argument, so the tag must appear
 * either there or in an assignment, not in both. usesSystemItemInitializer() is the shared test
 * that keeps the two sides in step: prepare() uses it to drop the assignment, and
 * UITabBarItemInitializer::id() uses it to write the argument. Attributes have to be parsed before
 * either runs, and prepare() has to run before the statements are gathered.
 */
#include "OndrixKit/Parsing/Elements/Views/BarItems/TabBarItemElement.h"

#include "OndrixKit/Parsing/Elements/Document/DocumentContext.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Complex/ColorProperty.h"
#include "OndrixKit/Parsing/Properties/Complex/OffsetProperty.h"
#include "OndrixKit/Parsing/Properties/Image/ImageProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/IntProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

#include <array>

namespace ondrix {

namespace {

using Row = EnumerationProperty::Row;

// The first name is the spelling in the document, the second the enumeration case written to the
// code. They are equal for each system item here.
constexpr std::array systemItems = {
    Row{"more", "more"},           Row{"favorites", "favorites"}, Row{"featured", "featured"},
    Row{"topRated", "topRated"},   Row{"recents", "recents"},     Row{"contacts", "contacts"},
    Row{"history", "history"},     Row{"bookmarks", "bookmarks"}, Row{"search", "search"},
    Row{"downloads", "downloads"}, Row{"mostRecent", "mostRecent"}, Row{"mostViewed", "mostViewed"},
};
constexpr EnumerationProperty::Table systemItemTable{systemItems, "OndrixKit/Parsing/Elements/Views/BarItems/TabBarItemElement",
                                                     30};

// "tag" has no row because propertyForAttribute handles it itself to keep a pointer to the
// property. The "key" row is read but clears its encodable trait, so it yields no assignment.
constexpr AttributeRow itemRows[] = {
    {"key", attributeOf<AttributeProperty>, {}, {.clearsEncodable = true}},
    {"badgeValue", attributeOf<StringProperty>},
    {"selectedImage", attributeOf<ImageProperty>},
    {"systemItem", attributeOf<TabBarItemElement::SystemItemProperty>},
};

constexpr KeyedRow itemKeyedRows[] = {
    {"color", "badgeColor", keyedOf<ColorProperty>},
    {"offsetWrapper", "titlePositionAdjustment", keyedOf<OffsetProperty>},
};

// The class name, the initializer choice and the initializer text all ask this one function, so
// they agree on which runtimes get UIKit code. Any runtime other than iOS and tvOS gives false.
bool isUIKit(const Element& element)
{
    const auto runtime = element.context()->runtime();
    return runtime == TargetRuntime::iOS || runtime == TargetRuntime::tvOS;
}

}  // namespace

TabBarItemElement::SystemItemProperty::SystemItemProperty(const Element& element, std::string value,
                                                          const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    mapValue(systemItemTable);
    // Clearing the trait stops an assignment from being written, while the mapped value stays
    // readable for the initializer. UITabBarItem takes its system item only at creation.
    clearTrait(*this, PropertyTraits::isEncodableProperty);
}

std::string TabBarItemElement::systemClassName() const
{
    return isUIKit(*this) ? "UITabBarItem" : superClass();
}

// All three conditions must hold: a UIKit runtime, a "systemItem" attribute, and a mapped value
// that is not empty. "favorites" on iOS gives true, while the same attribute on a macOS target
// gives false.
bool TabBarItemElement::usesSystemItemInitializer() const
{
    const auto systemItem = propertyFor<SystemItemProperty>();
    return isUIKit(*this) && systemItem && !systemItem->enumerationValue().empty();
}

std::shared_ptr<Property> TabBarItemElement::propertyForAttribute(const AttributeType& attribute,
                                                                  const std::string& value)
{
    if (attribute.attributeName() == "tag") {
        // The same object is stored and returned, so when prepare() later clears a trait through
        // tag_, it changes the very property that the element would otherwise write as an
        // assignment.
        tag_ = std::make_shared<IntProperty>(*this, value, attribute);
        return tag_;
    }
    if (auto property = propertyFromTable(itemRows, *this, attribute, value))
        return property;
    // Reached for whatever is neither the tag nor in the table, which leaves the attributes common
    // to bar items to the base class.
    return BarItemElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Property> TabBarItemElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    if (auto property = propertyFromTable(itemKeyedRows, *this, node, key))
        return property;
    return BarItemElement::propertyForKeyedNode(node, key);
}

std::shared_ptr<InitializerType> TabBarItemElement::makeInitializer(const EncodingContext& context)
{
    return std::make_shared<UITabBarItemInitializer>(std::static_pointer_cast<TabBarItemElement>(shared_from_this()),
                                                     context);
}

// For a declared iOS item with system item "favorites" and tag 2, the tag assignment is dropped
// because the initializer will carry "tag: 2". Without a usable system item the initializer has no
// tag argument, so the assignment stays.
void TabBarItemElement::prepare(FileUnitContext& context)
{
    // Decided before the statements are gathered, so the first generation matches every later one. A
    // controller's own item is never declared and keeps its tag assignment.
    if (tag_ && traits().contains(ElementTraits::definesVariable) && usesSystemItemInitializer())
        clearTrait(*tag_, PropertyTraits::isEncodableProperty);
    // Runs after the trait is settled, so base preparation already sees whether the tag is to be
    // written.
    BarItemElement::prepare(context);
}

UITabBarItemInitializer::UITabBarItemInitializer(std::shared_ptr<TabBarItemElement> element,
                                                 const EncodingContext& context)
    : ObjectInitializer(std::move(element), context)
{
}

// Picks one of three forms: the plain object form when there is no system item or the runtime is
// not UIKit, the plain form marked with an error when the system item is refused, and otherwise
// the system-item initializer.
SourceIdentityPtr UITabBarItemInitializer::id() const
{
    const auto item = elementAs<TabBarItemElement>();
    const auto systemItem = item->propertyFor<TabBarItemElement::SystemItemProperty>();
    if (!systemItem || !isUIKit(*item))
        return ObjectInitializer::id();
    // A refused item would leave a lone dot; the plain item stands in, marked.
    if (!item->usesSystemItemInitializer()) {
        auto line = ObjectInitializer::id();
        line->setHasErrors(true);
        return line;
    }
    // The initializer requires a tag argument, so an item with no tag, or with one that gives no
    // integer, is written with "tag: 0".
    std::int64_t tag = 0;
    if (const auto& property = item->tag(); property && property->intValue())
        tag = *property->intValue();
    // The class name decides how the code is classified: a custom class is emitted as a class name
    // of its own, the UIKit class as a system class name. The text around it is the same for both.
    const auto [name, isCustom] = className();
    const auto nameCode = isCustom ? SourceCode::className(name) : SourceCode::systemClassName(name);
    // The five arguments fill the "[*]" places in order, so their sequence must follow the
    // template. With "favorites" and tag 2 the result is "UITabBarItem(tabBarSystemItem:
    // .favorites, tag: 2)". The identity is tied to the node and to the name of the system item
    // property.
    return SourceIdentity::make(
        nodeID(), systemItem->name(),
        SourceCode::expand("[*]([*]: [*], [*]: [*])",
                           {nameCode, SourceCode::argumentLabel("tabBarSystemItem"),
                            SourceCode::enumerationValue(systemItem->enumerationValue()),
                            SourceCode::argumentLabel("tag"), SourceCode::numericValue(tag)}));
}

}  // namespace ondrix

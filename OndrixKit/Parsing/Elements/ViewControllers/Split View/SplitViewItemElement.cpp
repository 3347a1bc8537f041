/*
 * Parses split view items and builds the expression that creates each one. Attributes become typed
 * properties, kept in fields for the accessors and also returned to the caller. The behavior takes
 * a separate path: it is withheld from the statements and read by the initializer, which picks the
 * argument label from it.
 */
#include "OndrixKit/Parsing/Elements/ViewControllers/Split View/SplitViewItemElement.h"

#include "OndrixKit/Parsing/Properties/Complex/LayoutPriorityProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

#include <array>
#include <string_view>

namespace ondrix {

namespace {

using Row = EnumerationProperty::Row;
using Miss = EnumerationProperty::Miss;

constexpr std::array behaviors = {Row{"sidebar", "sidebar"}, Row{"contentList", "contentList"}};
constexpr std::array separatorStyles = {Row{"none", "none"}, Row{"line", "line"}, Row{"shadow", "shadow"}};

// Keeps the property under its concrete type and returns the same shared object, so the field and
// the caller's copy never diverge. A repeated attribute replaces the field.
template <class T>
std::shared_ptr<T> stored(std::shared_ptr<T>& field, std::shared_ptr<T> property)
{
    field = std::move(property);
    return field;
}

}  // namespace

// The mapping has to run first, because the enum is set from the mapped value. A value that
// matches neither case leaves behavior_ empty, and the initializer then uses its plain label.
SplitViewItemBehaviourProperty::SplitViewItemBehaviourProperty(const Element& element, std::string value,
                                                               const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    mapValue({behaviors, "OndrixKit/Parsing/Elements/ViewControllers/Split View/SplitViewItemElement", 19, Miss::unableToEncodeEnumeration});
    if (enumerationValue() == "sidebar")
        behavior_ = Behavior::sidebar;
    else if (enumerationValue() == "contentList")
        behavior_ = Behavior::contentList;
}

// Other tags give null and are not passed on to the base class.
std::shared_ptr<Element> SplitViewItemsElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() == "splitViewItem")
        return makeElement<SplitViewItemElement>(node, context());
    return nullptr;
}

std::shared_ptr<Property> SplitViewItemElement::propertyForAttribute(const AttributeType& attribute,
                                                                     const std::string& value)
{
    const auto& name = attribute.attributeName();
    if (name == "canCollapse")
        return stored(canCollapse_, std::make_shared<BoolProperty>(*this, value, attribute));
    // The Swift property has another name than the attribute, so "collapsed" is written as
    // "isCollapsed".
    if (name == "collapsed")
        return stored(collapsed_, std::make_shared<BoolProperty>(*this, value, attribute, "isCollapsed"));
    if (name == "behavior") {
        stored(behavior_, std::make_shared<SplitViewItemBehaviourProperty>(*this, value, attribute));
        // NSSplitViewItem's behavior is read-only and can be set only through its initializers, so
        // an assignment in the generated code would not compile.
        clearTrait(*behavior_, PropertyTraits::isEncodableProperty);
        return behavior_;
    }
    if (name == "separatorStyle") {
        stored(separatorStyle_, std::make_shared<EnumerationProperty>(*this, value, attribute, "titlebarSeparatorStyle"));
        separatorStyle_->mapValue({separatorStyles, "OndrixKit/Parsing/Elements/ViewControllers/Split View/SplitViewItemElement", 20,
                                   Miss::unableToEncodeEnumeration});
        // titlebarSeparatorStyle exists only from macOS 11, so the property carries that
        // availability.
        separatorStyle_->setAvailability(
            std::make_shared<Availability>(std::vector<AvailabilitySpec>{AvailabilitySpec::macOS_11_0}));
        return separatorStyle_;
    }
    if (name == "holdingPriority")
        return stored(holdingPriority_, std::make_shared<LayoutPriorityProperty>(*this, value, attribute));
    return ObjectElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<InitializerType> SplitViewItemElement::makeInitializer(const EncodingContext& context)
{
    return std::make_shared<SplitViewItemInitializer>(std::static_pointer_cast<SplitViewItemElement>(shared_from_this()),
                                                      context);
}

SplitViewItemInitializer::SplitViewItemInitializer(std::shared_ptr<SplitViewItemElement> element,
                                                   const EncodingContext& context)
    : EncodingInitializer(std::move(element), context)
{
}

// Builds the creation code from the behavior. For "sidebar" and no custom class it gives
// NSSplitViewItem(sidebarWithViewController: NSViewController()); with no behavior the label stays
// "viewController".
SourceIdentityPtr SplitViewItemInitializer::id() const
{
    const auto& behavior = elementAs<SplitViewItemElement>()->behavior();
    std::string label = "viewController";
    if (behavior && behavior->behavior() == SplitViewItemBehaviourProperty::Behavior::sidebar)
        label = "sidebarWithViewController";
    else if (behavior && behavior->behavior() == SplitViewItemBehaviourProperty::Behavior::contentList)
        label = "contentListWithViewController";
    const auto [name, isCustom] = className();
    // The three [*] marks take the list's entries in order: class name, argument label, controller
    // class. Changing the template means changing the list with it.
    auto code = SourceCode::expand("[*]([*]: [*]())", {isCustom ? SourceCode::className(name) : SourceCode::systemClassName(name),
                                                       SourceCode::argumentLabel(std::move(label)),
                                                       SourceCode::systemClassName("NSViewController")});
    // Links the code to the behavior attribute as well as the node, since that attribute decides
    // the label. Without a behavior only the node is named.
    std::optional<std::string> attributeID;
    if (behavior)
        attributeID = behavior->attributeID();
    return SourceIdentity::make(nodeID(), std::move(attributeID), std::move(code));
}

}  // namespace ondrix

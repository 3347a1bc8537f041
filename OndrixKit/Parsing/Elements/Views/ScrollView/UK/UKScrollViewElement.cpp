#include "OndrixKit/Parsing/Elements/Views/ScrollView/UK/UKScrollViewElement.h"

#include "OndrixKit/Parsing/Elements/View/Properties/LayoutGuideProperty.h"
#include "OndrixKit/Parsing/Properties/Geometry/NumberStructureProperty.h"
#include "OndrixKit/Parsing/Properties/Keyed/KeyedPropertyMaker.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"

#include <string_view>
#include <utility>

namespace ondrix {

namespace {

constexpr std::string_view scrollViewFile = "OndrixKit/Parsing/Elements/Views/ScrollView/UK/UKScrollViewElement";

using Row = EnumerationProperty::Row;

constexpr Row keyboardDismissModes[] = {{"interactive", "interactive"}, {"onDrag", "onDrag"}};
constexpr Row indicatorStyles[] = {{"black", "black"}, {"white", "white"}};
constexpr Row contentInsetAdjustmentBehaviors[] = {{"never", "never"}};

const std::pair<std::string_view, EnumerationProperty::Table> plainEnumerations[] = {
    {"keyboardDismissMode", {keyboardDismissModes, scrollViewFile, __LINE__}},
    {"indicatorStyle", {indicatorStyles, scrollViewFile, __LINE__}},
};

// The flags and their Swift names (empty: the attribute's own); none has a default, so whatever the
// document writes is written.
constexpr std::pair<std::string_view, std::string_view> flags[] = {
    {"scrollEnabled", "isScrollEnabled"},
    {"pagingEnabled", "isPagingEnabled"},
    {"directionalLockEnabled", "isDirectionalLockEnabled"},
    {"alwaysBounceVertical", ""},
    {"alwaysBounceHorizontal", ""},
    {"showsHorizontalScrollIndicator", ""},
    {"showsVerticalScrollIndicator", ""},
    {"bounces", ""},
    {"bouncesZoom", ""},
    {"delaysContentTouches", ""},
    {"canCancelContentTouches", ""},
};
constexpr std::string_view numbers[] = {"minimumZoomScale", "maximumZoomScale"};

}  // namespace

ContentInsetAdjustmentBehaviorProperty::ContentInsetAdjustmentBehaviorProperty(const Element& element, std::string value,
                                                                               const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    mapValue({contentInsetAdjustmentBehaviors, scrollViewFile, __LINE__});
}

std::shared_ptr<Property> UKScrollViewElement::propertyForAttribute(const AttributeType& attribute,
                                                                  const std::string& value)
{
    const std::string& name = attribute.attributeName();
    for (const auto& [flag, member] : flags) {
        if (flag != name)
            continue;
        if (member.empty())
            return std::make_shared<BoolProperty>(*this, value, attribute);
        return std::make_shared<BoolProperty>(*this, value, attribute, std::string(member));
    }
    for (const auto number : numbers) {
        if (number == name)
            return std::make_shared<FloatProperty>(*this, value, attribute);
    }
    for (const auto& [enumeration, table] : plainEnumerations) {
        if (enumeration != name)
            continue;
        auto property = std::make_shared<EnumerationProperty>(*this, value, attribute);
        property->mapValue(table);
        return property;
    }
    if (name == "contentInsetAdjustmentBehavior")
        return std::make_shared<ContentInsetAdjustmentBehaviorProperty>(*this, value, attribute);
    return UKViewElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Property> UKScrollViewElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    return scrollViewProperty(node, key, *this);
}

std::shared_ptr<Property> UKScrollViewElement::scrollViewProperty(const NodeRef& node, const std::string& key,
                                                                  UKScrollViewElement& element)
{
    const std::string& tag = node->tag().name();
    if (tag == "inset" && key == "scrollIndicatorInsets")
        return makeProperty<InsetProperty>(element, node, key);
    if (tag == "viewLayoutGuide" && key == "contentLayoutGuide") {
        element.setContentLayoutGuide(makeLayoutGuideProperty<ContentLayoutGuideProperty>(element, node, key));
        return element.contentLayoutGuide();
    }
    if (tag == "viewLayoutGuide" && key == "frameLayoutGuide") {
        element.setFrameLayoutGuide(makeLayoutGuideProperty<FrameLayoutGuideProperty>(element, node, key));
        return element.frameLayoutGuide();
    }
    return makeKeyedProperty(node, key, element);
}

}  // namespace ondrix

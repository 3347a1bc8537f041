/*
 * Turns the attributes and keyed nodes of a scroll view into properties, for the scroll view
 * itself and for the views derived from it. Attributes go through one table and then to the
 * general view code. Keyed nodes go through a static function that derived classes can call with
 * themselves as the element, after trying their own keys. The two layout guides are also stored on
 * that element, so other code can ask for them by getter.
 */
#include "OndrixKit/Parsing/Elements/Views/ScrollView/UK/UKScrollViewElement.h"

#include "OndrixKit/Parsing/Elements/View/KeyedPropertyMaker.h"
#include "OndrixKit/Parsing/Elements/View/Properties/LayoutGuideProperty.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Complex/NumberStructureProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"

#include <string_view>

namespace ondrix {

namespace {

constexpr std::string_view scrollViewFile = "OndrixKit/Parsing/Elements/Views/ScrollView/UK/UKScrollViewElement";

using Row = EnumerationProperty::Row;

constexpr Row keyboardDismissModes[] = {{"interactive", "interactive"}, {"onDrag", "onDrag"}};
constexpr Row indicatorStyles[] = {{"black", "black"}, {"white", "white"}};
// A single row, so "never" is the only word with a case to write.
constexpr Row contentInsetAdjustmentBehaviors[] = {{"never", "never"}};

// These tables need static storage because the attribute rows below hold their addresses.
constexpr EnumerationProperty::Table keyboardDismissModeTable{keyboardDismissModes, scrollViewFile, __LINE__};
constexpr EnumerationProperty::Table indicatorStyleTable{indicatorStyles, scrollViewFile, __LINE__};

// None of them has a default: whatever the document writes is written.
constexpr AttributeRow scrollViewRows[] = {
    {"scrollEnabled", attributeOf<BoolProperty>, "isScrollEnabled"},
    {"pagingEnabled", attributeOf<BoolProperty>, "isPagingEnabled"},
    {"directionalLockEnabled", attributeOf<BoolProperty>, "isDirectionalLockEnabled"},
    {"alwaysBounceVertical", attributeOf<BoolProperty>},
    {"alwaysBounceHorizontal", attributeOf<BoolProperty>},
    {"showsHorizontalScrollIndicator", attributeOf<BoolProperty>},
    {"showsVerticalScrollIndicator", attributeOf<BoolProperty>},
    {"bounces", attributeOf<BoolProperty>},
    {"bouncesZoom", attributeOf<BoolProperty>},
    {"delaysContentTouches", attributeOf<BoolProperty>},
    {"canCancelContentTouches", attributeOf<BoolProperty>},
    {"minimumZoomScale", attributeOf<FloatProperty>},
    {"maximumZoomScale", attributeOf<FloatProperty>},
    {"keyboardDismissMode", attributeOf<EnumerationProperty>, {}, {}, &keyboardDismissModeTable},
    {"indicatorStyle", attributeOf<EnumerationProperty>, {}, {}, &indicatorStyleTable},
    {"contentInsetAdjustmentBehavior", attributeOf<ContentInsetAdjustmentBehaviorProperty>},
};

constexpr KeyedRow scrollViewKeyedRows[] = {
    {"inset", "scrollIndicatorInsets", keyedOf<InsetProperty>},
};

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
    // The table comes first, so a name listed there is taken before the general view code sees it.
    if (auto property = propertyFromTable(scrollViewRows, *this, attribute, value))
        return property;
    return UKViewElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Property> UKScrollViewElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    return scrollViewProperty(node, key, *this);
}

std::shared_ptr<Property> UKScrollViewElement::scrollViewProperty(const NodeRef& node, const std::string& key,
                                                                  UKScrollViewElement& element)
{
    // The lookup works on the element passed in, since a static function has no object of its own.
    if (auto property = propertyFromTable(scrollViewKeyedRows, element, node, key))
        return property;
    const std::string& tag = node->tag().name();
    // Tag and key must both match. A "viewLayoutGuide" with another key, such as "safeArea", falls
    // through to the shared keyed properties.
    if (tag == "viewLayoutGuide" && key == "contentLayoutGuide") {
        // Stored first and then returned from the field, so the getter and the caller share one
        // property. A second guide with the same key replaces the first in the field.
        element.setContentLayoutGuide(makeLayoutGuideProperty<ContentLayoutGuideProperty>(element, node, key));
        return element.contentLayoutGuide();
    }
    if (tag == "viewLayoutGuide" && key == "frameLayoutGuide") {
        element.setFrameLayoutGuide(makeLayoutGuideProperty<FrameLayoutGuideProperty>(element, node, key));
        return element.frameLayoutGuide();
    }
    // The last step for a key not matched above, and the one that gives every scroll view the
    // keyed properties of ordinary views.
    return makeKeyedProperty(node, key, element);
}

}  // namespace ondrix

/*
 * Turns the attributes and keyed children of a web view into properties by looking them up in
 * constant tables. An attribute without a row goes on to the general view class, and a keyed child
 * without one goes to the shared keyed-property maker. The two pagination settings are enumeration
 * classes that map their text to a member name as soon as they are constructed.
 */
#include "OndrixKit/Parsing/Elements/Views/WebView/WebViewElement.h"

#include "OndrixKit/Parsing/Elements/View/KeyedPropertyMaker.h"
#include "OndrixKit/Parsing/Properties/Base/FlagSetProperty.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"

namespace ondrix {

namespace {

constexpr std::string_view webViewFile = "OndrixKit/Parsing/Elements/Views/WebView/WebViewElement";

using Row = EnumerationProperty::Row;
using Miss = EnumerationProperty::Miss;

// The first name is the document's and the second the one written. UIKit's "unpaginated" has no
// row, so it counts as a miss like any unknown text.
constexpr Row paginationModes[] = {{"bottomToTop", "bottomToTop"},
                                   {"leftToRight", "leftToRight"},
                                   {"rightToLeft", "rightToLeft"},
                                   {"topToBottom", "topToBottom"}};
constexpr Row breakingModes[] = {{"column", "column"}};

constexpr AttributeMaker flag = attributeOf<BoolProperty>;
constexpr AttributeMaker real = attributeOf<FloatProperty>;

// Rows with a default write nothing when the document holds that value.
constexpr AttributeRow webViewRows[] = {
    {"allowsInlineMediaPlayback", flag},
    {"mediaPlaybackAllowsAirPlay", flag},
    {"mediaPlaybackRequiresUserAction", flag},
    {"suppressesIncrementalRendering", flag, {}, {}, nullptr, 0},
    {"keyboardDisplayRequiresUserAction", flag, {}, {}, nullptr, 1},
    {"scalesPageToFit", flag, {}, {}, nullptr, 0},
    {"paginationMode", attributeOf<WebViewElement::PaginationModeProperty>},
    {"paginationBreakingMode", attributeOf<WebViewElement::PaginationBreakingModeProperty>},
    {"gapBetweenPages", real, {}, {}, nullptr, 0},
    {"pageLength", real, {}, {}, nullptr, 0},
};

// Tag and key differ by one letter here: the tag is singular, the key plural.
constexpr KeyedRow webViewKeyedRows[] = {
    {"dataDetectorType", "dataDetectorTypes", keyedOf<DataDetectorTypeProperty>},
};

}  // namespace

WebViewElement::PaginationModeProperty::PaginationModeProperty(const Element& element, std::string value,
                                                               const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    // The base constructor has already taken the value by move, so the mapping works on the base's
    // state and not on the parameter.
    mapValue({paginationModes, webViewFile, 92, Miss::unableToInitialize});
}

WebViewElement::PaginationBreakingModeProperty::PaginationBreakingModeProperty(const Element& element,
                                                                               std::string value,
                                                                               const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    mapValue({breakingModes, webViewFile, 104, Miss::unableToInitialize});
}

std::shared_ptr<Property> WebViewElement::propertyForAttribute(const AttributeType& attribute, const std::string& value)
{
    // This table is asked first, so a row here wins over a view attribute of the same name.
    if (auto property = propertyFromTable(webViewRows, *this, attribute, value))
        return property;
    return UKViewElement::propertyForAttribute(attribute, value);
}

std::shared_ptr<Property> WebViewElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    if (auto property = propertyFromTable(webViewKeyedRows, *this, node, key))
        return property;
    // The base class's method of this name is not called; what the table lacks ends here.
    return makeKeyedProperty(node, key, *this);
}

}  // namespace ondrix

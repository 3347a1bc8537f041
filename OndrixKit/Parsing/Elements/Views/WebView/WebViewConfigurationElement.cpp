/*
 * Reads a web view's configuration and its nested preferences, and names the preferences before
 * the configuration is encoded. Attributes and keyed nodes are matched against tables, and
 * attributes without a row go on to ObjectElement. Two of the keyed properties are sets in which
 * "none" excludes every other member, a rule applied during validation. Names build on each other:
 * the web view's encoder names the configuration, and this encoder derives the preferences' name
 * from that, so the order of encoding matters.
 */
#include "OndrixKit/Parsing/Elements/Views/WebView/WebViewConfigurationElement.h"

#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"

#include <algorithm>

namespace ondrix {

namespace {

constexpr std::string_view configurationFile = "OndrixKit/Parsing/Elements/Views/WebView/WebViewConfigurationElement";

using Row = EnumerationProperty::Row;
using Miss = EnumerationProperty::Miss;
using Configuration = WebViewConfigurationElement;

// Only "character" has a row, so any other granularity finds no match in this table.
constexpr Row granularities[] = {{"character", "character"}};
constexpr Row directionPolicies[] = {{"system", "system"}};
// Names its handling of a value without a row explicitly: anything but "system" is reported as an
// enumeration that cannot be encoded.
constexpr EnumerationProperty::Table directionPolicyTable{directionPolicies, configurationFile, 66,
                                                          Miss::unableToEncodeEnumeration};

constexpr AttributeMaker flag = attributeOf<BoolProperty>;
// For attributes that are read but must not appear in the generated code, such as "key" in both
// tables below.
constexpr TraitEdits parsedOnly{.clearsEncodable = true};

constexpr AttributeRow configurationRows[] = {
    {"suppressesIncrementalRendering", flag},
    {"allowsInlineMediaPlayback", flag},
    {"allowsPictureInPictureMediaPlayback", flag},
    {"allowsAirPlayForMediaPlayback", flag},
    {"selectionGranularity", attributeOf<Configuration::SelectionGranularityProperty>},
    {"applicationNameForUserAgent", attributeOf<StringProperty>},
    {"key", attributeOf<AttributeProperty>, {}, parsedOnly},
    {"userInterfaceDirectionPolicy", attributeOf<EnumerationProperty>, {}, {}, &directionPolicyTable},
};

// The first column is the key in the document, the second the property name in the code. They
// differ for the media types: "audiovisualMediaTypes" sets WebKit's
// `mediaTypesRequiringUserActionForPlayback`.
constexpr KeyedRow configurationKeyedRows[] = {
    {"dataDetectorTypes", "dataDetectorTypes", keyedOf<Configuration::DataDetectorTypesProperty>},
    {"audiovisualMediaTypes", "mediaTypesRequiringUserActionForPlayback",
     keyedOf<Configuration::AudiovisualMediaTypesProperty>},
};

constexpr AttributeRow preferencesRows[] = {
    {"minimumFontSize", attributeOf<FloatProperty>},
    {"key", attributeOf<AttributeProperty>, {}, parsedOnly},
    {"javaScriptEnabled", flag},
    {"javaScriptCanOpenWindowsAutomatically", flag},
};

// Must match the "none" entry in both member lists below, since didValidate() compares names
// against it.
constexpr std::string_view noneMember = "none";

// The first list includes "none" and the second leaves it out; a new member has to be added to
// both.
const FlagSetProperty::Members mediaTypes{
    {"none", "audio", "video"}, {"audio", "video"}, FlagSetProperty::Style::list, true};
const FlagSetProperty::Members detectorTypes{
    {"none", "phoneNumber", "link", "address", "calendarEvent", "trackingNumber", "flightNumber", "lookupSuggestion"},
    {"phoneNumber", "link", "address", "calendarEvent", "trackingNumber", "flightNumber", "lookupSuggestion"},
    FlagSetProperty::Style::list,
    true};

}  // namespace

std::shared_ptr<Property> WKPreferencesElement::propertyForAttribute(const AttributeType& attribute,
                                                                     const std::string& value)
{
    // The own table comes first, so its "key" row, which keeps the key out of the code, takes
    // precedence over whatever ObjectElement does with that attribute.
    if (auto property = propertyFromTable(preferencesRows, *this, attribute, value))
        return property;
    return ObjectElement::propertyForAttribute(attribute, value);
}

Configuration::SelectionGranularityProperty::SelectionGranularityProperty(const Element& element, std::string value,
                                                                          const AttributeType& attribute)
    : EnumerationProperty(element, std::move(value), attribute)
{
    mapValue({granularities, configurationFile, 88});
}

// Settles the set into one of two states: some real members without "none", which is written, or
// "none" alone, which is not.
void Configuration::NoneOrListProperty::didValidate()
{
    FlagSetProperty::didValidate();
    const auto members = acceptedKeys();
    // Looks for a set member other than "none". A document that sets nothing, or only "none",
    // gives false.
    const bool setsSome = std::ranges::any_of(members, [this](const AttributeType& member) {
        return member.attributeName() != noneMember && contains(member.attributeName());
    });
    // With just "audio" set the property is left as it is and stays encodable. With "audio" and
    // "none", or with nothing set, control falls through to the reset.
    if (setsSome && !contains(noneMember))
        return;
    // "none" wins over whatever else the document sets.
    for (const auto& member : members)
        setContains(member.attributeName(), member.attributeName() == noneMember);
    // A set reduced to "none" produces no line in the generated code.
    clearTrait(*this, PropertyTraits::isEncodableProperty);
}

Configuration::AudiovisualMediaTypesProperty::AudiovisualMediaTypesProperty(const Element& element, NodeRef node,
                                                                            const std::string& key,
                                                                            std::optional<std::string> name)
    : NoneOrListProperty(element, std::move(node), key, std::move(name), mediaTypes)
{
}

Configuration::DataDetectorTypesProperty::DataDetectorTypesProperty(const Element& element, NodeRef node,
                                                                    const std::string& key,
                                                                    std::optional<std::string> name)
    : NoneOrListProperty(element, std::move(node), key, std::move(name), detectorTypes)
{
}

std::shared_ptr<Property> WebViewConfigurationElement::propertyForAttribute(const AttributeType& attribute,
                                                                            const std::string& value)
{
    if (auto property = propertyFromTable(configurationRows, *this, attribute, value))
        return property;
    return ObjectElement::propertyForAttribute(attribute, value);
}

// There is no base fallback here, unlike for attributes: the table's answer is final.
std::shared_ptr<Property> WebViewConfigurationElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    return propertyFromTable(configurationKeyedRows, *this, node, key);
}

std::shared_ptr<Element> WebViewConfigurationElement::elementForNode(const NodeRef& node)
{
    if (node->tag().name() != "wkPreferences")
        return ObjectElement::elementForNode(node);
    // Kept so that the encoder can name it; if several "wkPreferences" nodes occur, the last one
    // read is kept.
    preferences_ = makeElement<WKPreferencesElement>(node, context());
    auto traits = preferences_->traits();
    // The trait is removed before the element is returned, so the caller never sees it with this
    // trait. traits() is edited as a copy and has to be stored back.
    traits.remove(ElementTraits::performContextRegistration);
    preferences_->setTraits(traits);
    return preferences_;
}

std::shared_ptr<ElementEncoderType> WebViewConfigurationElement::makeElementEncoder(GeneratorContext& context)
{
    return std::make_shared<WebViewConfigurationElementEncoder>(
        std::static_pointer_cast<WebViewConfigurationElement>(shared_from_this()), context);
}

WebViewConfigurationElementEncoder::WebViewConfigurationElementEncoder(
    std::shared_ptr<WebViewConfigurationElement> element, GeneratorContext& context)
    : ObjectElementEncoder(std::move(element), context)
{
}

// The number is the object's position in the list counted from 1, not a count of the unnamed ones.
// With the stem `prefs` and only the first of three objects named, the others become `prefs2` and
// `prefs3`. Existing names are kept, and an empty list changes nothing.
void nameUnnamedObjects(const std::vector<std::shared_ptr<ObjectElement>>& objects, const std::string& stem)
{
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (!objects[i]->variable().hasText())
            objects[i]->setVariable(Variable::value(stem + std::to_string(i + 1)));
    }
}

void WebViewConfigurationElementEncoder::encode()
{
    const auto configuration = elementAs<WebViewConfigurationElement>();
    // Reads the configuration's variable, so that must be set already: `webViewConfiguration`
    // gives `webViewConfigurationPreferences`.
    const auto stem = configuration->variable().text() + "Preferences";
    // The kept preferences get the plain stem whatever their position, and this must come before
    // the numbering, which would otherwise give them a numbered name if they had none.
    if (const auto& preferences = configuration->preferences())
        preferences->setVariable(Variable::value(stem));
    const auto all = configuration->elementsFor<WKPreferencesElement>();
    // Covers any further preferences. The kept one has a name by now and is passed over, but its
    // place in the list still counts towards the numbers.
    nameUnnamedObjects({all.begin(), all.end()}, stem);
    // Encoding comes last because it uses the names assigned above.
    ObjectElementEncoder::encode();
}

}  // namespace ondrix

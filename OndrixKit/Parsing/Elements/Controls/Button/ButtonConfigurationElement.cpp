/*
 * Writes a UIButton.Configuration, with its background and attributed strings, as Swift code
 * guarded for iOS 15. Tables turn attributes and keyed children into properties, and both
 * configuration elements share the handling of image, catalog and image references.
 * ConfigurationEncoder writes the assignment that creates the object, then the settings with a
 * prefix in front. The background is encoded in the same way inside the button's configuration, so
 * prefixes add up from the inside out. Without a style the button configuration writes nothing.
 */
#include "OndrixKit/Parsing/Elements/Controls/Button/ButtonConfigurationElement.h"

#include "OndrixKit/Parsing/Elements/ATS/AttributedStringEncoder.h"
#include "OndrixKit/Parsing/Elements/ATS/Properties/FontDescriptionProperty.h"
#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Elements/Variations/VariationCatalog.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Complex/ColorProperty.h"
#include "OndrixKit/Parsing/Properties/Complex/EdgeInsetsProperty.h"
#include "OndrixKit/Parsing/Properties/Image/ImageProperty.h"
#include "OndrixKit/Parsing/Properties/Image/ImageReferenceElement.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringTextProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"
#include "OndrixKit/Parsing/Properties/Primitive/ValueText.h"

#include <array>
#include <string_view>
#include <utility>

namespace ondrix {

namespace {

constexpr std::string_view configurationFile = "OndrixKit/Parsing/Elements/Controls/Button/ButtonConfigurationElement";

using Row = EnumerationProperty::Row;
using Style = ButtonConfigurationStyleProperty::Style;

// Keep the pairs in the order of the Style enumerators: the constructor searches by word, but
// makeEncoder uses the enumerator's number as an index. A swapped pair would write the factory of
// another style.
constexpr std::array<std::pair<Style, std::string_view>, 4> styles = {{
    {Style::plain, "plain"}, {Style::gray, "gray"}, {Style::tinted, "tinted"}, {Style::filled, "filled"},
}};

constexpr std::array cornerStyles = {Row{"fixed", "fixed"}, Row{"dynamic", "dynamic"}, Row{"small", "small"},
                                     Row{"medium", "medium"}, Row{"large", "large"}, Row{"capsule", "capsule"}};
constexpr std::array titleAlignments = {Row{"automatic", "automatic"}, Row{"leading", "leading"},
                                        Row{"center", "center"}, Row{"trailing", "trailing"}};
constexpr std::array buttonSizes = {Row{"large", "large"}, Row{"medium", "medium"}, Row{"small", "small"},
                                    Row{"mini", "mini"}};
constexpr std::array imagePlacements = {Row{"leading", "leading"}, Row{"bottom", "bottom"},
                                        Row{"trailing", "trailing"}, Row{"top", "top"}};
constexpr EnumerationProperty::Table cornerStyleTable{cornerStyles, configurationFile, 40};
constexpr EnumerationProperty::Table titleAlignmentTable{titleAlignments, configurationFile, 42};
constexpr EnumerationProperty::Table buttonSizeTable{buttonSizes, configurationFile, 44};
constexpr EnumerationProperty::Table imagePlacementTable{imagePlacements, configurationFile, 46};

// The enumeration rows share one property class, so each passes the table that lists its words.
// The "key" row accepts that attribute without writing it.
constexpr AttributeRow configurationRows[] = {
    {"key", attributeOf<NonEncodableAttributeProperty>},
    {"title", attributeOf<StringProperty>},
    {"showsActivityIndicator", attributeOf<BoolProperty>},
    {"imagePadding", attributeOf<FloatProperty>},
    {"cornerStyle", attributeOf<EnumerationProperty>, {}, {}, &cornerStyleTable},
    {"titleAlignment", attributeOf<EnumerationProperty>, {}, {}, &titleAlignmentTable},
    {"buttonSize", attributeOf<EnumerationProperty>, {}, {}, &buttonSizeTable},
    {"imagePlacement", attributeOf<EnumerationProperty>, {}, {}, &imagePlacementTable},
};

// The key tells apart children with the same tag: a "string" may be the title or the subtitle. The
// font descriptions are read, but clearsEncodable keeps them out of the code.
constexpr KeyedRow configurationKeyedRows[] = {
    {"string", "title", keyedOf<StringTextProperty>},
    {"string", "subtitle", keyedOf<StringTextProperty>},
    {"color", "baseForegroundColor", keyedOf<ColorProperty>},
    {"color", "baseBackgroundColor", keyedOf<ColorProperty>},
    {"directionalEdgeInsets", "contentInsets", keyedOf<DirectionalEdgeInsetsProperty>},
    {"fontDescription", "titleFontDescription", keyedOf<FontDescriptionProperty>, {}, {.clearsEncodable = true}},
    {"fontDescription", "subtitleFontDescription", keyedOf<FontDescriptionProperty>, {}, {.clearsEncodable = true}},
};

constexpr AttributeRow backgroundRows[] = {
    {"key", attributeOf<NonEncodableAttributeProperty>},
    {"strokeOutset", attributeOf<FloatProperty>},
    {"strokeWidth", attributeOf<FloatProperty>},
    {"cornerRadius", attributeOf<FloatProperty>},
    {"imageContentMode", attributeOf<ContentModeProperty>},
};

constexpr KeyedRow backgroundKeyedRows[] = {
    {"color", "backgroundColor", keyedOf<ColorProperty>},
    {"color", "strokeColor", keyedOf<ColorProperty>},
};

AvailabilityPtr iOS15()
{
    return std::make_shared<Availability>(std::vector<AvailabilitySpec>{AvailabilitySpec::iOS_15_0});
}

void append(std::vector<CodeUnitPtr>& units, std::vector<CodeUnitPtr> more)
{
    units.insert(units.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

}  // namespace

std::shared_ptr<PropertyEncoderType> ButtonConfigurationAttributedStringElement::makeEncoder(
    const EncodingContext& context)
{
    // The key is written as a member name; a text that is none keeps the string out of the code.
    const std::string key = this->key();
    // An encoder without units is returned instead of null, because ConfigurationEncoder calls
    // encodeUnits on the result without a check. A key with a space in it, for instance, ends
    // here.
    if (!isPlainIdentifier(key))
        return std::make_shared<BlockPropertyEncoder<Element>>(context, shared_from_this(),
                                                               [](const auto&) { return std::vector<CodeUnitPtr>(); });
    // The key is copied into the closure because the encoder, and the closure with it, outlives
    // this function.
    auto encoder = std::make_shared<AttributedStringEncoder>(
        context, std::static_pointer_cast<AttributedStringElement>(shared_from_this()), "mutableAttributedText",
        AttributedStringEncoder::Mode::block([key](const AttributedStringEncoder& encoder) {
            // For the key "attributedTitle" this gives attributedTitle =
            // AttributedString(mutableAttributedText), if the variable keeps the name passed
            // above.
            return SourceCode::expand("[*] = [*]([*])", {SourceCode::propertyName(key),
                                                         SourceCode::systemClassName("AttributedString"),
                                                         SourceCode::variableName(encoder.variableName())});
        }));
    encoder->setAvailability(iOS15());
    return encoder;
}

ButtonConfigurationStyleProperty::ButtonConfigurationStyleProperty(const Element& element, std::string value,
                                                                   const AttributeType& attribute)
    : NonEncodableAttributeProperty(element, std::move(value), attribute)
{
    // The word must match exactly. A hit returns at once, so the error below is reached just when
    // no style fits, and style_ then isn't set here.
    for (const auto& [style, word] : styles) {
        if (word == this->value()) {
            style_ = style;
            return;
        }
    }
    addProcessingError(OndrixError::Kind::UnableToEncode{simpleTypeName<ButtonConfigurationStyleProperty>(), this->value()},
                       std::string(configurationFile), 100);
}

// Shared by both configuration elements as the last step of their attribute lookup; null tells the
// caller that the name is unknown here too.
std::shared_ptr<Property> ConfigurationElementBase::catalogOrImage(const AttributeType& attribute,
                                                                  const std::string& value)
{
    const auto& name = attribute.attributeName();
    if (name == "image") {
        image_ = std::make_shared<ImageProperty>(*this, value, attribute);
        return image_;
    }
    if (name == "catalog") {
        catalog_ = unwrittenCatalog(*this, value, attribute);
        return catalog_;
    }
    return nullptr;
}

std::shared_ptr<Element> ConfigurationElementBase::imageReference(const NodeRef& node)
{
    if (node->tag().name() != "imageReference")
        return nullptr;
    auto reference = makeElement<ImageReferenceElement>(node, context());
    // A reference may have no image, so it is checked before the iOS 15 guard is set.
    if (const auto& image = reference->image())
        image->setAvailability(iOS15());
    return reference;
}

void ConfigurationElementBase::didProcess()
{
    TransientPropertyElement::didProcess();
    // Waits until the attributes are read, since "catalog" may come after "image". The list is
    // searched by class rather than through image_, and catalog_ is null if there was no such
    // attribute.
    for (const auto& image : propertiesFor<ImageProperty>())
        image->setCatalog(catalog_);
}

std::shared_ptr<Property> ButtonConfigurationElement::propertyForAttribute(const AttributeType& attribute,
                                                                           const std::string& value)
{
    // Kept apart from the table because makeEncoder needs the typed property later, to choose the
    // factory method.
    if (attribute.attributeName() == "style") {
        style_ = std::make_shared<ButtonConfigurationStyleProperty>(*this, value, attribute);
        return style_;
    }
    if (auto property = propertyFromTable(configurationRows, *this, attribute, value))
        return property;
    // No base class is asked here, so a name unknown to the table and to catalogOrImage gives
    // null.
    return catalogOrImage(attribute, value);
}

std::shared_ptr<Property> ButtonConfigurationElement::propertyForKeyedNode(const NodeRef& node, const std::string& key)
{
    return propertyFromTable(configurationKeyedRows, *this, node, key);
}

std::shared_ptr<Element> ButtonConfigurationElement::elementForNode(const NodeRef& node)
{
    const auto& tag = node->tag().name();
    if (tag == "backgroundConfiguration")
        return makeElement<BackgroundConfigurationElement>(node, context());
    if (tag == "attributedString")
        return makeElement<ButtonConfigurationAttributedStringElement>(node, context());
    return imageReference(node);
}

std::shared_ptr<PropertyEncoderType> ButtonConfigurationElement::makeEncoder(const EncodingContext& context)
{
    auto self = std::static_pointer_cast<ButtonConfigurationElement>(shared_from_this());
    // The style picks the factory method, so without it there is no object to create. Returning
    // before a ConfigurationEncoder is made also drops the background and strings inside.
    if (!style_)
        return std::make_shared<BlockPropertyEncoder<ButtonConfigurationElement>>(
            context, self, [](const auto&) { return std::vector<CodeUnitPtr>(); });
    // The placeholders are filled in order; the filled style gives
    // UIButton.Configuration.filled().
    const auto factory = SourceCode::expand(
        "[*].[*].[*]()", {SourceCode::systemClassName("UIButton"), SourceCode::systemClassName("Configuration"),
                          SourceCode::methodName(std::string(styles[static_cast<std::size_t>(style_->style())].second))});
    // UIButton's configuration is optional, hence the "?." in the prefix: configuration?.title and
    // so on.
    return std::make_shared<ConfigurationEncoder>(
        context, std::move(self), SourceCode::expand("[*] = [*]", {SourceCode::propertyName("configuration"), factory}),
        SourceCode::expand("[*]?.", {SourceCode::propertyName("configuration")}));
}

std::shared_ptr<Property> BackgroundConfigurationElement::propertyForAttribute(const AttributeType& attribute,
                                                                               const std::string& value)
{
    if (auto property = propertyFromTable(backgroundRows, *this, attribute, value))
        return property;
    return catalogOrImage(attribute, value);
}

std::shared_ptr<Property> BackgroundConfigurationElement::propertyForKeyedNode(const NodeRef& node,
                                                                               const std::string& key)
{
    return propertyFromTable(backgroundKeyedRows, *this, node, key);
}

std::shared_ptr<Element> BackgroundConfigurationElement::elementForNode(const NodeRef& node)
{
    return imageReference(node);
}

// Starts from the clear background and sets the rest on it. The prefix has a plain dot, since
// background isn't optional; the button's encoder then puts its own in front, giving
// configuration?.background.cornerRadius.
std::shared_ptr<PropertyEncoderType> BackgroundConfigurationElement::makeEncoder(const EncodingContext& context)
{
    return std::make_shared<ConfigurationEncoder>(
        context, shared_from_this(),
        SourceCode::expand("[*] = [*].[*]()", {SourceCode::propertyName("background"),
                                               SourceCode::systemClassName("UIBackgroundConfiguration"),
                                               SourceCode::methodName("clear")}),
        SourceCode::expand("[*].", {SourceCode::propertyName("background")}));
}

// The opening is written once as it stands; the prefix goes before the settings and the nested
// units, but not before the opening.
ConfigurationEncoder::ConfigurationEncoder(const EncodingContext& context, std::shared_ptr<Element> element,
                                           SourceCode opening, SourceCode prefix)
    : PropertyEncoder(context, std::move(element)), opening_(std::move(opening)), prefix_(std::move(prefix))
{
}

std::vector<CodeUnitPtr> ConfigurationEncoder::encodeUnits()
{
    auto opening = SourceIdentity::make(element()->nodeID(), std::nullopt, opening_);
    std::vector<CodeUnitPtr> units;
    for (const auto& property : element()->encodableProperties()) {
        // Must come before codeUnits, so that the units are built from a property that already has
        // its guard.
        property->setAvailability(iOS15());
        append(units, property->codeUnits(context()));
    }
    // Nested elements return finished units; a background's settings already start with its own
    // prefix and get this one's as well below.
    for (const auto& child : element()->encodablePropertyElements())
        append(units, child->makeEncoder(context())->encodeUnits());
    for (const auto& child : element()->transientElements())
        append(units, child->makeEncoder(context())->encodeUnits());
    // Sorted before the opening is added, so the assignment that creates the object stays first.
    // Lines ahead of it would set values on a configuration that it then replaces.
    sortCodeUnits(units);

    std::vector<CodeUnitPtr> result{std::make_shared<AvailabilityCodeUnit>(std::move(opening), iOS15())};
    // The prefix goes on nested openings too: background = UIBackgroundConfiguration.clear()
    // becomes configuration?.background = UIBackgroundConfiguration.clear().
    for (const auto& unit : units)
        result.push_back(unit->prepending(prefix_));
    return result;
}

}  // namespace ondrix

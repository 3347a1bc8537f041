/*
 * Reads a colour node into one colour description and later writes that description as a Swift
 * colour expression. didValidate() chooses the form from the attributes present and stores it in
 * color_, along with the class name for the platform; value() then depends on both, so validation
 * must come first. Problems found while reading become processing errors and leave color_ as it
 * was, while a name or number that can't be written becomes an encoding error and yields empty
 * code. System and catalog names pass through tables that map them to members and may add an
 * availability check.
 */
#include "OndrixKit/Parsing/Properties/Complex/ColorProperty.h"

#include "OndrixKit/Parsing/Elements/Base/Element.h"
#include "OndrixKit/Parsing/Elements/Base/ElementContext.h"
#include "OndrixKit/Parsing/Elements/Base/SwiftNames.h"
#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Properties/Primitive/EncodingErrors.h"
#include "OndrixKit/Parsing/Properties/Primitive/StructureValue.h"
#include "OndrixKit/Parsing/Properties/Primitive/TraitEditing.h"
#include "OndrixKit/Parsing/Properties/Primitive/ValueText.h"

#include "vynFoundationExtensions/StringExtensions.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace ondrix {

namespace {

// Recorded with a line number as the position of each error raised here. The numbers are fixed
// data and don't follow the actual lines of the code.
constexpr std::string_view colorFile = "OndrixKit/Parsing/Properties/Complex/ColorProperty";
// Shared by several encoding errors: unknown system names, unusable compatibility names and
// component numbers that can't be written.
constexpr int systemNameLine = 174;
constexpr int catalogNameLine = 244;

using Kind = ColorProperty::Color::Kind;

constexpr std::array<std::string_view, 12> keyNames{
    "alpha", "white",   "colorSpace", "customColorSpace", "cocoaTouchSystemColor", "systemColor",
    "catalog", "name", "green",      "red",              "blue",                  "xcode11CocoaTouchSystemColor"};

// One readable colour space: the components it needs and the line of its missing-component error.
struct ColorSpaceRow {
    std::string_view colorSpace;
    std::string_view customColorSpace;  // empty for the spaces that are not "custom"
    Kind kind;
    bool isGray;
    int line;
};

// A row matches only when both names match. "deviceRGB" finds its row through an empty custom
// name, while "custom" needs the second name to tell its six rows apart, as in "custom" with
// "sRGB". Different names may share one kind, so the kind doesn't tell which name the document
// used.
constexpr std::array<ColorSpaceRow, 9> colorSpaces{{
    {"calibratedRGB", "", Kind::calibratedRGB, false, 294},
    {"deviceRGB", "", Kind::deviceRGB, false, 304},
    {"calibratedWhite", "", Kind::calibratedWhite, true, 312},
    {"custom", "sRGB", Kind::customsRGB, false, 325},
    {"custom", "adobeRGB1998", Kind::customsRGB, false, 325},
    {"custom", "calibratedWhite", Kind::calibratedWhite, true, 333},
    {"custom", "genericGamma22GrayColorSpace", Kind::genericGamma22Gray, true, 341},
    {"custom", "calibratedRGB", Kind::calibratedRGB, false, 351},
    {"custom", "displayP3", Kind::calibratedRGB, false, 361},
}};

// How a colour name of a table becomes a member of the colour class.
struct NamedColorRow {
    std::string_view name;
    std::string_view member;  // empty: the name without its trailing "Color"
    std::optional<AvailabilitySpec> availability = std::nullopt;
};

// Marks a row whose member is derived by memberOf() rather than spelled out in the table.
constexpr std::string_view dropSuffix = "";

// Built on the first call and never changed afterwards, so the row pointers that findRow() returns
// stay valid.
const std::vector<NamedColorRow>& systemColorNames()
{
    static const std::vector<NamedColorRow> rows = [] {
        std::vector<NamedColorRow> result;
        for (std::string_view name :
             {"darkTextColor", "lightTextColor", "groupTableViewBackgroundColor", "labelColor",
              "secondaryLabelColor", "tertiaryLabelColor", "quaternaryLabelColor", "linkColor",
              "placeholderTextColor", "separatorColor", "opaqueSeparatorColor", "systemBackgroundColor",
              "secondarySystemBackgroundColor", "tertiarySystemBackgroundColor", "systemGroupedBackgroundColor",
              "secondarySystemGroupedBackgroundColor", "tertiarySystemGroupedBackgroundColor", "systemFillColor",
              "secondarySystemFillColor", "tertiarySystemFillColor", "quaternarySystemFillColor", "systemRedColor",
              "systemGreenColor", "systemBlueColor", "systemOrangeColor", "systemYellowColor", "systemPinkColor",
              "systemPurpleColor", "systemTealColor", "systemIndigoColor", "systemBrownColor", "systemGrayColor",
              "systemGray2Color", "systemGray3Color", "systemGray4Color", "systemGray5Color", "systemGray6Color"})
            result.push_back({name, dropSuffix});
        // These rows carry an availability that systemColorCode() passes on to the property.
        // "tintColor" spells out its member, since dropping the suffix would leave just "tint".
        result.push_back({"systemCyanColor", dropSuffix, AvailabilitySpec::iOS_15_0});
        result.push_back({"systemMintColor", dropSuffix, AvailabilitySpec::iOS_15_0});
        result.push_back({"tintColor", "tintColor", AvailabilitySpec::iOS_15_0});
        return result;
    }();
    return rows;
}

// The same name can give different members here and in the system table: "labelColor" stays whole
// in this one but becomes "label" there. The two tables therefore can't be merged.
const std::vector<NamedColorRow>& catalogColorNames()
{
    static const std::vector<NamedColorRow> rows = [] {
        std::vector<NamedColorRow> result;
        for (std::string_view name :
             {"labelColor", "secondaryLabelColor", "tertiaryLabelColor", "quaternaryLabelColor", "controlColor",
              "controlTextColor", "controlBackgroundColor", "controlAccentColor", "textBackgroundColor", "gridColor",
              "linkColor", "placeholderTextColor", "headerColor", "headerTextColor", "separatorColor",
              "selectedMenuItemTextColor", "selectedTextColor", "selectedTextBackgroundColor",
              "unemphasizedSelectedTextColor", "unemphasizedSelectedTextBackgroundColor",
              "selectedContentBackgroundColor", "unemphasizedSelectedContentBackgroundColor",
              "alternateSelectedControlTextColor", "selectedControlColor", "selectedControlTextColor",
              "disabledControlTextColor", "keyboardFocusIndicatorColor", "findHighlightColor",
              "windowBackgroundColor", "windowFrameTextColor", "underPageBackgroundColor"})
            result.push_back({name, name});
        // Unlike the names above, these lose their suffix: "systemRedColor" becomes "systemRed".
        for (std::string_view name :
             {"systemRedColor", "systemGreenColor", "systemBlueColor", "systemOrangeColor", "systemYellowColor",
              "systemBrownColor", "systemPinkColor", "systemPurpleColor", "systemTealColor", "systemIndigoColor",
              "systemMintColor", "systemGrayColor"})
            result.push_back({name, dropSuffix});
        result.push_back({"systemCyanColor", "systemCyan", AvailabilitySpec::macOS_12_0});
        result.push_back({"alternatingContentBackgroundColor", "alternateSelectedControlColor"});
        return result;
    }();
    return rows;
}

// Compares the whole name, case included, and returns null when no row has it. The pointer refers
// into the given vector, so that vector must outlive it.
const NamedColorRow* findRow(const std::vector<NamedColorRow>& rows, const std::string& name)
{
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const NamedColorRow& row) { return row.name == name; });
    return found == rows.end() ? nullptr : &*found;
}

std::string memberOf(const NamedColorRow& row)
{
    return row.member.empty() ? qo::removingSuffix(row.name, "Color") : std::string(row.member);
}

std::vector<std::pair<std::string, std::string>> attributePairs(const qo::NodeAttributes& attributes)
{
    return {attributes.begin(), attributes.end()};
}

// Kinds in this group hold two components, white then alpha; value() relies on that when it picks
// grayCode().
bool isGrayKind(Kind kind)
{
    return kind == Kind::genericGamma22Gray || kind == Kind::calibratedWhite || kind == Kind::customWhite;
}

// Kinds in this group hold four components, which rgbCode() reads by index. A new kind with
// components must be added to one of these two groups, or value() writes nothing for it.
bool isRGBKind(Kind kind)
{
    return kind == Kind::calibratedRGB || kind == Kind::displayP3 || kind == Kind::customsRGB ||
           kind == Kind::adobeRGB1998 || kind == Kind::deviceRGB;
}

}  // namespace

// The order white, alpha is fixed, because grayCode() reads the components by position.
ColorProperty::Color ColorProperty::Color::gray(Kind kind, std::string white, std::string alpha)
{
    return Color(kind, {std::move(white), std::move(alpha)}, "", "");
}

ColorProperty::Color ColorProperty::Color::rgb(Kind kind, std::string red, std::string green, std::string blue,
                                               std::string alpha)
{
    return Color(kind, {std::move(red), std::move(green), std::move(blue), std::move(alpha)}, "", "");
}

ColorProperty::Color ColorProperty::Color::system(std::string name)
{
    return Color(Kind::systemColor, {}, std::move(name), "");
}

ColorProperty::Color ColorProperty::Color::catalog(std::string colorName)
{
    return Color(Kind::catalogColor, {}, std::move(colorName), "");
}

ColorProperty::Color ColorProperty::Color::user(std::string colorName)
{
    return Color(Kind::userColor, {}, std::move(colorName), "");
}

// Keeps both names, but value() writes the member from the compatibility name alone.
ColorProperty::Color ColorProperty::Color::systemWithCompatibility(std::string name, std::string compatibility)
{
    return Color(Kind::systemWithCompatibilityColor, {}, std::move(name), std::move(compatibility));
}

// The element is kept as a plain pointer without ownership, so it must still exist when value()
// asks for its superclass.
ColorProperty::ColorProperty(const Element& element, NodeRef node, const std::string& key,
                             std::optional<std::string> name)
    : KeyedElementProperty(element, std::move(node), key, std::move(name)), owner_(&element)
{
}

std::vector<AttributeType> ColorProperty::acceptedKeys() const
{
    return {keyNames.begin(), keyNames.end()};
}

void ColorProperty::didValidate()
{
    KeyedElementProperty::didValidate();
    const bool isMacOS = context()->runtime() == TargetRuntime::macOS;
    if (isMacOS)
        systemClassName_ = "NSColor";

    const qo::NodeAttributes& attributes = node()->attributes();
    const auto systemColor = attributes.value("systemColor");
    const auto cocoaTouchSystemColor = attributes.value("cocoaTouchSystemColor");
    const auto xcode11CocoaTouchSystemColor = attributes.value("xcode11CocoaTouchSystemColor");
    const auto colorName = attributes.value("name");

    // The colour is still read below, but without the encodable trait no statement is written for
    // it.
    if (colorName && isMacOS && *colorName == "_sourceListBackgroundColor")
        clearTrait(*this, PropertyTraits::isEncodableProperty);

    // The order of these branches sets the precedence when a node has several attributes:
    // systemColor, then xcode11CocoaTouchSystemColor, then cocoaTouchSystemColor, then colorSpace,
    // and a bare name last.
    if (systemColor) {
        if (context()->runtime() == TargetRuntime::iOS && *systemColor == "scrollViewTexturedBackgroundColor")
            setTrait(*this, PropertyTraits::isDeprecatedProperty, true);
        // With both names present, the Xcode 11 name is ignored. Without a compatibility name it
        // replaces systemColor: systemColor "a" with Xcode 11 name "b" is stored as "b".
        if (cocoaTouchSystemColor)
            color_ = Color::systemWithCompatibility(*systemColor, *cocoaTouchSystemColor);
        else
            color_ = Color::system(xcode11CocoaTouchSystemColor ? *xcode11CocoaTouchSystemColor : *systemColor);
    } else if (xcode11CocoaTouchSystemColor) {
        color_ = Color::system(*xcode11CocoaTouchSystemColor);
    } else if (cocoaTouchSystemColor) {
        // The names below have no row in the system table. The deprecated trait makes
        // isEncodable() false, which keeps them out of the generated statements while the colour
        // itself stays readable.
        color_ = Color::system(*cocoaTouchSystemColor);
        for (std::string_view deprecated :
             {"scrollViewTexturedBackgroundColor", "tableCellGroupedBackgroundColor", "viewFlipsideBackgroundColor"}) {
            if (*cocoaTouchSystemColor == deprecated)
                setTrait(*this, PropertyTraits::isDeprecatedProperty, true);
        }
    } else if (const auto colorSpace = attributes.value("colorSpace")) {
        // Must be tested before the bare name: a catalog colour has a name attribute too, and
        // would otherwise be taken for a colour of the user's own assets.
        readColorSpace(attributes, *colorSpace);
    } else if (colorName) {
        color_ = Color::user(*colorName);
    }
}

// Settles colorSpace in one of three ways: a system catalog name, a row of colorSpaces with its
// components, or a processing error that leaves color_ unchanged.
void ColorProperty::readColorSpace(const qo::NodeAttributes& attributes, const std::string& colorSpace)
{
    if (colorSpace == "catalog") {
        const auto catalog = attributes.value("catalog");
        const auto colorName = attributes.value("name");
        // The catalog is compared in lower case, so "System" and "system" both count; the colour
        // name keeps its spelling, since the table lookup is case-sensitive.
        if (catalog && colorName && lowercasedText(*catalog) == "system") {
            color_ = Color::catalog(*colorName);
            return;
        }
        addProcessingError(OndrixError::Kind::UnableToInitializeElement{simpleTypeNameOf(*this), attributePairs(attributes)},
                           std::string(colorFile), 372);
        return;
    }
    // customColorSpace is read only for "custom". Elsewhere it stays empty, so a stray attribute
    // can't stop a row such as "calibratedRGB" from matching. A custom space that lacks the
    // attribute matches no row and is reported with an empty value.
    const bool isCustom = colorSpace == "custom";
    const std::string customColorSpace = isCustom ? attributes.value("customColorSpace").value_or("") : "";
    for (const ColorSpaceRow& row : colorSpaces) {
        if (row.colorSpace == colorSpace && row.customColorSpace == customColorSpace) {
            readComponents(attributes, row.kind, row.isGray, row.line);
            return;
        }
    }
    if (isCustom)
        addProcessingError(OndrixError::Kind::UnexpectedValue{"customColorSpace", customColorSpace},
                           std::string(colorFile), 364);
    else
        addProcessingError(OndrixError::Kind::UnexpectedValue{"colorSpace", colorSpace}, std::string(colorFile), 375);
}

// All components are needed: the first one missing records an error at the row's line and returns
// before color_ is touched, so a half-read colour is never stored. A gray space needs white and
// alpha, an RGB space red, green, blue and alpha.
void ColorProperty::readComponents(const qo::NodeAttributes& attributes, Color::Kind kind, bool isGray, int line)
{
    const std::vector<std::string_view> names = isGray ? std::vector<std::string_view>{"white", "alpha"}
                                                       : std::vector<std::string_view>{"red", "green", "blue", "alpha"};
    std::vector<std::string> components;
    for (std::string_view name : names) {
        const auto text = attributes.value(name);
        if (!text) {
            addProcessingError(OndrixError::Kind::UnableToInitializeElement{simpleTypeNameOf(*this), attributePairs(attributes)},
                               std::string(colorFile), line);
            return;
        }
        components.push_back(zeroNormalized(*text));
    }
    // The indexes follow the order of names above, so reordering that list would swap components
    // without any error.
    color_ = isGray ? Color::gray(kind, components[0], components[1])
                    : Color::rgb(kind, components[0], components[1], components[2], components[3]);
}

SourceCode ColorProperty::memberCode(const std::string& member) const
{
    return SourceCode::systemClassName(systemClassName_) + SourceCode::dot() +
           SourceCode::token(member, SourceCode::ID::propertyValue);
}

SourceCode ColorProperty::componentsCode(const std::string& red, const std::string& green, const std::string& blue,
                                         const std::string& alpha) const
{
    return structureValue(systemClassName_,
                          zeroNormalizedArguments({{"red", red}, {"green", green}, {"blue", blue}, {"alpha", alpha}}));
}

// Component kinds are handled first because they share one number check; the switch then deals
// with the named kinds. Empty code means that nothing usable could be written.
SourceCode ColorProperty::value(const EncodingContext&)
{
    const Kind kind = color_.kind();
    if (isGrayKind(kind) || isRGBKind(kind)) {
        const auto& components = color_.components();
        // These views point into the strings held by color_, which must not change while they are
        // in use.
        const std::vector<std::string_view> texts(components.begin(), components.end());
        if (!writtenNumbers(*this, texts, std::string(colorFile), systemNameLine))
            return SourceCode::empty();
        return isGrayKind(kind) ? grayCode() : rgbCode();
    }
    switch (kind) {
    case Kind::systemColor:
        return systemColorCode();
    case Kind::catalogColor:
        return catalogColorCode();
    case Kind::userColor: {
        auto named = SourceCode::expand("[*]([*]: [*])", {SourceCode::systemClassName(systemClassName_),
                                                          SourceCode::argumentLabel("named"),
                                                          SourceCode::stringValue(color_.name())});
        // The named initializer returns an optional, so a member that doesn't accept one needs a
        // fallback. The check applies only when the target expression is a property, and depends
        // on the platform, the owner's superclass and the property's name.
        if (expression().kind() == Expression::Kind::property &&
            isNonOptionalColorMember(context()->runtime(), owner_->superClass(), expression().name()))
            named += SourceCode::whitespace(" ?? ") + SourceCode::enumerationValue("clear");
        return named;
    }
    case Kind::systemWithCompatibilityColor: {
        // This name isn't looked up in a table, so it has to prove usable as an identifier before
        // it becomes code. "systemRedColor" gives the member "systemRed"; a name with a space in
        // it is recorded as an error and gives empty code.
        const std::string member = qo::removingSuffix(color_.compatibility(), "Color");
        if (!isPlainIdentifier(member)) {
            addEncodingErrorOnce(*this, OndrixError::Kind::UnableToEncode{simpleTypeNameOf(*this), color_.compatibility()},
                             std::string(colorFile), systemNameLine);
            return SourceCode::empty();
        }
        return memberCode(member);
    }
    // Component kinds have already returned above, so any kind that arrives here has no written
    // form.
    default:
        return SourceCode::empty();
    }
}

// Only opaque white has a short form. White "1" with alpha "1" gives the white member, while "1"
// with "0.5", or "0" with "1", goes through the initializer with both arguments.
SourceCode ColorProperty::grayCode() const
{
    const auto& c = color_.components();
    if (c[0] == "1" && c[1] == "1")
        return SourceCode::systemClassName(systemClassName_) + SourceCode::dot() + SourceCode::propertyName("white");
    return structureValue(systemClassName_, zeroNormalizedArguments({{"white", c[0]}, {"alpha", c[1]}}));
}

// Components are compared as text, after the zero normalization done when they were read. Alpha
// must be "1" for either short form: "0", "0", "0", "1" gives black, but with alpha "0" all four
// components are written out.
SourceCode ColorProperty::rgbCode() const
{
    const auto& c = color_.components();
    const auto member = [&](std::string name) {
        return SourceCode::systemClassName(systemClassName_) + SourceCode::dot() + SourceCode::propertyName(std::move(name));
    };
    if (c[0] == "1" && c[1] == "1" && c[2] == "1" && c[3] == "1")
        return member("white");
    if (c[0] == "0" && c[1] == "0" && c[2] == "0" && c[3] == "1")
        return member("black");
    return componentsCode(c[0], c[1], c[2], c[3]);
}

SourceCode ColorProperty::systemColorCode()
{
    const std::string& name = color_.name();
    // This name has no row in the table, so it must be caught before the lookup, which would
    // report it as an error. It is written as fixed components instead of a member.
    if (name == "viewFlipsideBackgroundColor")
        return componentsCode("0.12156862745098039", "0.12941176470588237", "0.14117647058823529", "1");
    const NamedColorRow* row = findRow(systemColorNames(), name);
    if (!row) {
        addEncodingErrorOnce(*this, OndrixError::Kind::UnableToEncode{simpleTypeNameOf(*this), name}, std::string(colorFile),
                         systemNameLine);
        return SourceCode::empty();
    }
    // Set only while encoding, so the property's availability is complete only after value() has
    // run. For "systemCyanColor" this adds the iOS 15.0 check; rows without one leave the current
    // availability alone.
    if (row->availability)
        setAvailability(std::make_shared<Availability>(std::vector<AvailabilitySpec>{*row->availability}));
    return memberCode(memberOf(*row));
}

// Works like systemColorCode() but with the catalog table and its own error line, as the same name
// may map to another member.
SourceCode ColorProperty::catalogColorCode()
{
    const std::string& name = color_.name();
    // The one catalog name whose member depends on the platform, which a table row can't express:
    // macOS gets "textColor", every other runtime "label".
    if (name == "textColor")
        return memberCode(context()->runtime() == TargetRuntime::macOS ? "textColor" : "label");
    const NamedColorRow* row = findRow(catalogColorNames(), name);
    if (!row) {
        addEncodingErrorOnce(*this, OndrixError::Kind::UnableToEncode{simpleTypeNameOf(*this), name}, std::string(colorFile),
                         catalogNameLine);
        return SourceCode::empty();
    }
    if (row->availability)
        setAvailability(std::make_shared<Availability>(std::vector<AvailabilitySpec>{*row->availability}));
    return memberCode(memberOf(*row));
}

}  // namespace ondrix

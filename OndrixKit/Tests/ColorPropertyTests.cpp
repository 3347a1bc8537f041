/*
 * Checks how a colour element is read into a ColorProperty and then written out as Swift. Each
 * test builds its property through makeColor, which parses a small document for a chosen runtime
 * and makes the property from a color tag. Reading happens at that point, so processingErrors and
 * color() can be inspected at once, while encodingErrors is examined after statement has run. Most
 * tests are tables of cases, with SCOPED_TRACE naming the row that fails. The error tables match
 * exact line numbers and kind indexes, so they are sensitive to changes in how ColorProperty
 * reports problems.
 */
#include "Support/DocumentFixtures.h"
#include "Support/ModelTestSupport.h"
#include "Support/TokenInvariant.h"

#include "OndrixKit/Parsing/Properties/Complex/ColorProperty.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

using Kind = OndrixError::Kind;

// Compared as a whole with error.file(), so the path carries no file extension.
constexpr const char* colorFile = "OndrixKit/Parsing/Properties/Complex/ColorProperty";

// Keeps the parsed document alive for as long as a test holds the colour made from it. Members are
// destroyed in reverse order, so the colour's reference is released before the document's.
struct MadeColor {
    std::shared_ptr<DocumentElement> document;
    std::shared_ptr<ColorProperty> color;
};

MadeColor makeColor(std::string_view runtime, qo::NodeAttributes attributes, std::string key = "backgroundColor")
{
    // The attributes are a by-value copy, so adding the key leaves the case tables untouched. It
    // also makes the node one attribute larger than the row that describes it, which the error
    // test has to allow for.
    attributes.set("key", key);
    MadeColor made;
    made.document = test::parseDocument(test::documentXML(runtime, ""));
    made.color = makeProperty<ColorProperty>(*made.document, test::tag("color", attributes), key);
    return made;
}

std::optional<AvailabilitySpec> onlySpec(const Property& property)
{
    // No availability, an empty list and several specs all give nullopt. Only a single spec is
    // returned, so the caller can compare it directly with an optional expected value.
    if (!property.availability() || property.availability()->specs().size() != 1)
        return std::nullopt;
    return property.availability()->specs().front();
}

TEST(ColorProperty, StatementsByForm)
{
    struct Case {
        const char* name;
        // Selects the class in the expected code: the Cocoa rows give NSColor and the CocoaTouch
        // rows UIColor. It can change the member too, as catalog textColor becomes
        // NSColor.textColor on one and UIColor.label on the other.
        std::string_view runtime;
        qo::NodeAttributes attributes;
        std::string statement;
        // Rows that leave this out expect no single availability spec.
        std::optional<AvailabilitySpec> availability = std::nullopt;
    };
    // Component values are compared as text, not as numbers. "0.0" is stored as "0", yet "1.0"
    // stays as it is, so red "1.0" with the rest "1" is written out in components instead of
    // becoming white. Short names also need full alpha: RGB 0, 0, 0 with alpha 1 is black, but
    // with alpha 0.5 it stays in components. Gray with white 1 and alpha 1 becomes white, while
    // gray with white 0 keeps its components even at alpha 1.
    const std::vector<Case> cases = {
        {"gamma gray white", "MacOSX.Cocoa",
         {{"white", "1"}, {"alpha", "1"}, {"colorSpace", "custom"}, {"customColorSpace", "genericGamma22GrayColorSpace"}},
         "backgroundColor = NSColor.white"},
        {"0.0 stored as 0", "iOS.CocoaTouch",
         {{"white", "0.0"}, {"alpha", "0.0"}, {"colorSpace", "custom"}, {"customColorSpace", "genericGamma22GrayColorSpace"}},
         "backgroundColor = UIColor(white: 0, alpha: 0)"},
        {"gray never black", "iOS.CocoaTouch", {{"white", "0"}, {"alpha", "1"}, {"colorSpace", "calibratedWhite"}},
         "backgroundColor = UIColor(white: 0, alpha: 1)"},
        {"sRGB black", "iOS.CocoaTouch",
         {{"red", "0"}, {"green", "0"}, {"blue", "0"}, {"alpha", "1"}, {"colorSpace", "custom"}, {"customColorSpace", "sRGB"}},
         "backgroundColor = UIColor.black"},
        {"sRGB half black", "iOS.CocoaTouch",
         {{"red", "0"}, {"green", "0"}, {"blue", "0"}, {"alpha", "0.5"}, {"colorSpace", "custom"}, {"customColorSpace", "sRGB"}},
         "backgroundColor = UIColor(red: 0, green: 0, blue: 0, alpha: 0.5)"},
        {"1.0 is not 1", "iOS.CocoaTouch",
         {{"red", "1.0"}, {"green", "1"}, {"blue", "1"}, {"alpha", "1"}, {"colorSpace", "deviceRGB"}},
         "backgroundColor = UIColor(red: 1.0, green: 1, blue: 1, alpha: 1)"},
        {"displayP3 read as calibrated", "MacOSX.Cocoa",
         {{"red", "1"}, {"green", "1"}, {"blue", "1"}, {"alpha", "1"}, {"colorSpace", "custom"}, {"customColorSpace", "displayP3"}},
         "backgroundColor = NSColor.white"},
        {"compatibility name wins", "iOS.CocoaTouch",
         {{"systemColor", "systemBackgroundColor"}, {"cocoaTouchSystemColor", "whiteColor"}},
         "backgroundColor = UIColor.white"},
        {"xcode11 name over systemColor", "iOS.CocoaTouch",
         {{"systemColor", "x"}, {"xcode11CocoaTouchSystemColor", "systemGray2Color"}},
         "backgroundColor = UIColor.systemGray2"},
        {"system label", "iOS.CocoaTouch", {{"systemColor", "labelColor"}}, "backgroundColor = UIColor.label"},
        {"tint colour", "iOS.CocoaTouch", {{"systemColor", "tintColor"}}, "backgroundColor = UIColor.tintColor",
         AvailabilitySpec::iOS_15_0},
        {"cyan", "iOS.CocoaTouch", {{"systemColor", "systemCyanColor"}}, "backgroundColor = UIColor.systemCyan",
         AvailabilitySpec::iOS_15_0},
        {"flipside components", "iOS.CocoaTouch", {{"cocoaTouchSystemColor", "viewFlipsideBackgroundColor"}},
         "backgroundColor = UIColor(red: 0.12156862745098039, green: 0.12941176470588237, blue: 0.14117647058823529, "
         "alpha: 1)"},
        {"catalog label", "MacOSX.Cocoa", {{"name", "labelColor"}, {"catalog", "System"}, {"colorSpace", "catalog"}},
         "backgroundColor = NSColor.labelColor"},
        {"catalog in lower case", "MacOSX.Cocoa", {{"name", "gridColor"}, {"catalog", "system"}, {"colorSpace", "catalog"}},
         "backgroundColor = NSColor.gridColor"},
        {"catalog drops Color", "MacOSX.Cocoa", {{"name", "systemRedColor"}, {"catalog", "System"}, {"colorSpace", "catalog"}},
         "backgroundColor = NSColor.systemRed"},
        {"catalog cyan", "MacOSX.Cocoa", {{"name", "systemCyanColor"}, {"catalog", "System"}, {"colorSpace", "catalog"}},
         "backgroundColor = NSColor.systemCyan", AvailabilitySpec::macOS_12_0},
        {"catalog alternating", "MacOSX.Cocoa",
         {{"name", "alternatingContentBackgroundColor"}, {"catalog", "System"}, {"colorSpace", "catalog"}},
         "backgroundColor = NSColor.alternateSelectedControlColor"},
        {"catalog text on AppKit", "MacOSX.Cocoa", {{"name", "textColor"}, {"catalog", "System"}, {"colorSpace", "catalog"}},
         "backgroundColor = NSColor.textColor"},
        {"catalog text on UIKit", "iOS.CocoaTouch", {{"name", "textColor"}, {"catalog", "System"}, {"colorSpace", "catalog"}},
         "backgroundColor = UIColor.label"},
        {"user colour escaped", "iOS.CocoaTouch", {{"name", "Brand \"Blue\"\\(x)"}},
         "backgroundColor = UIColor(named: \"Brand \\\"Blue\\\"\\\\(x)\")"},
    };
    const test::TestEncodingContext context;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto made = makeColor(c.runtime, c.attributes);
        // Encoding runs before encodingErrors is checked below, so a problem recorded while the
        // statement is built makes the row fail.
        const SourceCode statement = made.color->statement(context);
        EXPECT_EQ(statement.string(), c.statement);
        EXPECT_TRUE(testing::tokensAreWellFormed(statement));
        EXPECT_EQ(onlySpec(*made.color), c.availability);
        EXPECT_TRUE(made.color->processingErrors().empty());
        EXPECT_TRUE(made.color->encodingErrors().empty());
    }
}

// The key and the member share a name here, so the expected text shows both sides of the
// assignment: the key on the left and the UIColor member on the right.
TEST(ColorProperty, TintColorSitsInsideAnAvailabilityCheck)
{
    const auto made = makeColor("iOS.CocoaTouch", {{"systemColor", "tintColor"}}, "tintColor");
    const auto units = made.color->codeUnits(test::TestEncodingContext());
    ASSERT_EQ(units.size(), 1u);
    const auto* unit = dynamic_cast<const AvailabilityCodeUnit*>(units.front().get());
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->availability()->encode(AvailabilityMode::block).string(), "#available(iOS 15.0, *)");
    // The assignment inside the unit is the plain statement. The iOS 15.0 condition belongs to the
    // enclosing unit and is not repeated in the code it wraps.
    EXPECT_EQ(units.front()->identities().front()->code().string(), "tintColor = UIColor.tintColor");
}

TEST(ColorProperty, MembersAndComponentsCarryTheirTokenKinds)
{
    // No colour attributes are needed, because memberCode and componentsCode take their parts as
    // arguments. The runtime alone settles that the class is UIColor.
    const auto made = makeColor("iOS.CocoaTouch", {});
    using ID = SourceCode::ID;
    const SourceCode member = made.color->memberCode("systemRed");
    // An assertion, not an expectation, because the next lines index tokens 0 and 2.
    ASSERT_EQ(member.substrings(), (std::vector<std::string>{"UIColor", ".", "systemRed"}));
    EXPECT_EQ(std::dynamic_pointer_cast<const qo::SwiftToken>(member.tokens()[0])->id(), ID::systemClassName);
    EXPECT_EQ(std::dynamic_pointer_cast<const qo::SwiftToken>(member.tokens()[2])->id(), ID::propertyValue);

    const SourceCode components = made.color->componentsCode("0.5", "0.25", "0", "1");
    EXPECT_EQ(components.string(), "UIColor(red: 0.5, green: 0.25, blue: 0, alpha: 1)");
    EXPECT_TRUE(testing::tokensAreWellFormed(components));

    // Components of 0, 0, 0 and alpha 1 shorten to a black member of three tokens. Its last token
    // is a propertyName, whereas the member built by memberCode above ends in a propertyValue.
    const auto black = makeColor("iOS.CocoaTouch", {{"red", "0"}, {"green", "0"}, {"blue", "0"}, {"alpha", "1"},
                                                    {"colorSpace", "calibratedRGB"}});
    const SourceCode value = black.color->value(test::TestEncodingContext());
    ASSERT_EQ(value.tokens().size(), 3u);
    EXPECT_EQ(std::dynamic_pointer_cast<const qo::SwiftToken>(value.tokens()[2])->id(), ID::propertyName);
}

TEST(ColorProperty, ReadingProblemsAreProcessingErrors)
{
    struct Case {
        const char* name;
        qo::NodeAttributes attributes;
        // Index of the alternative held by error.kind(), so reordering those alternatives changes
        // the numbers expected here.
        std::size_t kind;
        // Must equal error.line() exactly. If the property starts reporting a failure from another
        // line, the row needs the same change.
        int line;
        // An empty string means that the message is not compared for that row.
        std::string message;
    };
    // An absent customColorSpace is reported like an unknown one, with the same kind and line, and
    // its value shown as an empty string. A space that is known but lacks a component, such as
    // calibratedRGB without blue, gives the other kind and no compared message.
    const std::vector<Case> cases = {
        {"colour space outside the table", {{"white", "1"}, {"alpha", "1"}, {"colorSpace", "deviceWhite"}}, 3, 375,
         "Unexpected value \"deviceWhite\" for key \"colorSpace\"."},
        {"custom space outside the table", {{"colorSpace", "custom"}, {"customColorSpace", "genericCMYK"}}, 3, 364,
         "Unexpected value \"genericCMYK\" for key \"customColorSpace\"."},
        {"custom space absent", {{"colorSpace", "custom"}}, 3, 364,
         "Unexpected value \"\" for key \"customColorSpace\"."},
        {"calibrated RGB without blue", {{"red", "1"}, {"green", "1"}, {"alpha", "1"}, {"colorSpace", "calibratedRGB"}},
         2, 294, ""},
        {"gamma gray without alpha",
         {{"white", "1"}, {"colorSpace", "custom"}, {"customColorSpace", "genericGamma22GrayColorSpace"}}, 2, 341, ""},
        {"other catalog", {{"name", "labelColor"}, {"catalog", "Developer"}, {"colorSpace", "catalog"}}, 2, 372, ""},
        {"catalog without a name", {{"catalog", "System"}, {"colorSpace", "catalog"}}, 2, 372, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto made = makeColor("MacOSX.Cocoa", c.attributes);
        // Stops the test when the list is empty, since front() on an empty list is undefined.
        ASSERT_EQ(made.color->processingErrors().size(), 1u);
        const OndrixError& error = made.color->processingErrors().front();
        EXPECT_EQ(error.kind().index(), c.kind);
        EXPECT_EQ(error.file(), colorFile);
        EXPECT_EQ(error.line(), c.line);
        EXPECT_EQ(error.type(), "ColorProperty");
        EXPECT_EQ(error.attributeID(), std::nullopt);
        if (!c.message.empty()) {
            EXPECT_EQ(error.kind().message(), c.message);
        }
        if (const auto* element = error.kind().as<Kind::UnableToInitializeElement>()) {
            // The extra one is the key set by makeColor. For calibrated RGB without blue, the row
            // lists red, green, alpha and colorSpace, so the error must hold five attributes.
            EXPECT_EQ(element->attributes.size(), c.attributes.size() + 1) << "the node's attributes, key included";
        }
        // A failed read still leaves a usable colour value, the system placeholder "-", instead of
        // a partly filled one.
        EXPECT_EQ(made.color->color(), ColorProperty::Color::system("-"));
    }
}

// Two unknown attributes produce one error that names both, not one error each. They do not stop
// the read either, as labelColor is still stored.
TEST(ColorProperty, UnknownAttributesAreListedOnce)
{
    const auto made = makeColor("iOS.CocoaTouch", {{"systemColor", "labelColor"}, {"hue", "1"}, {"tone", "2"}});
    ASSERT_EQ(made.color->processingErrors().size(), 1u);
    const auto* unknown = made.color->processingErrors().front().kind().as<Kind::UnknownAttributes>();
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->names, (std::vector<std::string>{"hue", "tone"}));
    EXPECT_EQ(made.color->color(), ColorProperty::Color::system("labelColor"));
}

TEST(ColorProperty, NamesOutsideTheTablesAreEncodingErrors)
{
    struct Case {
        const char* name;
        std::string_view runtime;
        qo::NodeAttributes attributes;
        // The name or component that the error must quote, in full and with its Color suffix. When
        // a compatibility name is present, that is the one reported: labelColor in the same row
        // does not serve as a fallback.
        std::string value;
        int line;
    };
    // With only a key the read succeeds and yields the placeholder "-", which then fails to encode
    // like an unknown name. Components and compatibility names are checked as well, so text such
    // as "1); exit(0" is refused and does not end up in the Swift statement.
    const std::vector<Case> cases = {
        {"only a key: the placeholder", "iOS.CocoaTouch", {}, "-", 174},
        {"unknown system colour", "iOS.CocoaTouch", {{"systemColor", "mauveColor"}}, "mauveColor", 174},
        {"unknown catalog colour", "MacOSX.Cocoa", {{"name", "mauveColor"}, {"catalog", "System"}, {"colorSpace", "catalog"}},
         "mauveColor", 244},
        {"component that is no number", "iOS.CocoaTouch",
         {{"red", "1); exit(0"}, {"green", "1"}, {"blue", "1"}, {"alpha", "1"}, {"colorSpace", "deviceRGB"}}, "1); exit(0", 174},
        {"compatibility name that is no member", "iOS.CocoaTouch",
         {{"systemColor", "labelColor"}, {"cocoaTouchSystemColor", "white; exit(0)Color"}}, "white; exit(0)Color", 174},
    };
    const test::TestEncodingContext context;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto made = makeColor(c.runtime, c.attributes);
        // These inputs are accepted when read; the failure belongs to encoding, which is why the
        // two error lists are checked separately.
        EXPECT_TRUE(made.color->processingErrors().empty());
        // A failed value leaves the key and equals sign with nothing after them, so the text alone
        // is not valid Swift and callers need the recorded error.
        EXPECT_EQ(made.color->statement(context).string(), "backgroundColor = ");
        ASSERT_EQ(made.color->encodingErrors().size(), 1u);
        const OndrixError& error = made.color->encodingErrors().front();
        const auto* encode = error.kind().as<Kind::UnableToEncode>();
        ASSERT_NE(encode, nullptr);
        EXPECT_EQ(encode->type, "ColorProperty");
        EXPECT_EQ(encode->value, c.value);
        EXPECT_EQ(error.line(), c.line);
        // The failure is also marked on the code identity, so it can be seen from the code units
        // without consulting encodingErrors.
        EXPECT_TRUE(made.color->codeUnits(context).front()->identities().front()->hasErrors());
    }
}

// Deprecation depends on the runtime: the textured background is deprecated on iOS but encodable
// on tvOS. For the flipside colour, statement still returns components, as StatementsByForm shows,
// so it is the traits that mark it as not encodable.
TEST(ColorProperty, DeprecatedAndSilentColoursAreNotEmitted)
{
    struct Case {
        const char* name;
        std::string_view runtime;
        qo::NodeAttributes attributes;
        // Kept apart from isEncodable because a colour can be withheld without being deprecated:
        // the source list background on AppKit has both flags false.
        bool isDeprecated;
        bool isEncodable;
    };
    const std::vector<Case> cases = {
        {"flipside", "iOS.CocoaTouch", {{"cocoaTouchSystemColor", "viewFlipsideBackgroundColor"}}, true, false},
        {"grouped cell", "iOS.CocoaTouch", {{"cocoaTouchSystemColor", "tableCellGroupedBackgroundColor"}}, true, false},
        {"textured on iOS", "iOS.CocoaTouch", {{"systemColor", "scrollViewTexturedBackgroundColor"}}, true, false},
        {"textured on tvOS", "AppleTV", {{"systemColor", "scrollViewTexturedBackgroundColor"}}, false, true},
        {"source list on AppKit", "MacOSX.Cocoa", {{"name", "_sourceListBackgroundColor"}}, false, false},
        {"source list on UIKit", "iOS.CocoaTouch", {{"name", "_sourceListBackgroundColor"}}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto made = makeColor(c.runtime, c.attributes);
        EXPECT_EQ(made.color->traits().contains(PropertyTraits::isDeprecatedProperty), c.isDeprecated);
        EXPECT_EQ(made.color->traits().isEncodable(), c.isEncodable);
    }
}

TEST(ColorProperty, ReadsEachFormIntoItsCase)
{
    using C = ColorProperty::Color;
    // The custom space adobeRGB1998 is folded into the customsRGB kind, so the original space name
    // is not kept. Only "0.0" is rewritten, to "0"; "0.5" and "1" pass through unchanged.
    const auto rgb = makeColor("MacOSX.Cocoa", {{"red", "0.0"}, {"green", "0.5"}, {"blue", "1"}, {"alpha", "1"},
                                                {"colorSpace", "custom"}, {"customColorSpace", "adobeRGB1998"}});
    EXPECT_EQ(rgb.color->color(), C::rgb(C::Kind::customsRGB, "0", "0.5", "1", "1"));
    EXPECT_EQ(rgb.color->systemClassName(), "NSColor");
    // A calibratedWhite given as a custom space ends up as the calibratedWhite kind, and the
    // AppleTV runtime uses UIColor just as iOS does.
    const auto gray = makeColor("AppleTV", {{"white", "0.5"}, {"alpha", "1"}, {"colorSpace", "custom"},
                                            {"customColorSpace", "calibratedWhite"}});
    EXPECT_EQ(gray.color->color(), C::gray(C::Kind::calibratedWhite, "0.5", "1"));
    EXPECT_EQ(gray.color->systemClassName(), "UIColor");
    // Both names are stored, even ones like "a" and "b" that match no known colour, because names
    // are not checked until encoding. The choice of the compatibility name is also made there.
    const auto both = makeColor("iOS.CocoaTouch", {{"systemColor", "a"}, {"cocoaTouchSystemColor", "b"}});
    EXPECT_EQ(both.color->color(), C::systemWithCompatibility("a", "b"));
}

}  // namespace
}  // namespace ondrix

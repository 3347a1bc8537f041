/*
 * Checks how attribute texts and child tags become Swift statements, and which of two error lists
 * an unusable text ends up in. Every test builds a fixture, makes properties against its owner or
 * its context, and compares the results with literal values. Processing errors exist as soon as a
 * property has been made, while a number that cannot be read is recorded as an encoding error
 * during rendering, so a test has to render before it looks for one. The line numbers expected of
 * errors are written out and have to follow the checks they belong to.
 */
#include "Support/ValuePropertyTestSupport.h"

#include "OndrixKit/Parsing/Elements/Document/StringText.h"
#include "OndrixKit/Parsing/Properties/Complex/NumberValueProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/DateProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/FloatProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/IntProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/IsElementProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/SoundProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringTextProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/URLProperty.h"

#include <gtest/gtest.h>


namespace ondrix {
namespace {

using test::errorKinds;
using test::statementOf;
using test::tag;
namespace kind = test::kind;

using AttributeMaker = test::AttributeMaker<Property>;
// All three makers bind the attribute name "value", so the table rows can share one function type
// and their statements begin with "value = ".
const auto makeBool = test::attributeMaker<BoolProperty>("value");
const auto makeFloat = test::attributeMaker<FloatProperty>("value");
const auto makeInt = test::attributeMaker<IntProperty>("value");

// Bool takes YES and NO in any letter case and turns other text into false with a processing
// error. Float keeps the digits of the document, so "-1.50" stays "-1.50", though "0.0" shortens
// to "0" while "0.00" does not. Int prints the parsed number, so "007" becomes 7. A number that
// cannot be read leaves the value empty and records an encoding error instead of a processing
// error.
TEST(PrimitiveProperties, AttributeTextsBecomeTheirSwiftValue)
{
    struct Case {
        const char* kindName;
        AttributeMaker make;
        std::string text;
        std::string statement;
        std::vector<std::size_t> processing;
        std::vector<std::size_t> encoding;
    };
    // The whole text has to be a number: "0.5; exit(1)" starts with one and is still refused, so
    // the rest does not reach the output as code. "1e999" is well formed but too large for a float
    // and is refused as well.
    const std::vector<Case> cases = {
        {"Bool", makeBool, "YES", "value = true", {}, {}},
        {"Bool", makeBool, "yes", "value = true", {}, {}},
        {"Bool", makeBool, "Yes", "value = true", {}, {}},
        {"Bool", makeBool, "NO", "value = false", {}, {}},
        {"Bool", makeBool, "nO", "value = false", {}, {}},
        {"Bool", makeBool, "true", "value = false", {kind::unableToEncode}, {}},
        {"Bool", makeBool, "1", "value = false", {kind::unableToEncode}, {}},
        {"Bool", makeBool, "", "value = false", {kind::unableToEncode}, {}},
        {"Float", makeFloat, "0.0", "value = 0", {}, {}},
        {"Float", makeFloat, "0.00", "value = 0.00", {}, {}},
        {"Float", makeFloat, "0", "value = 0", {}, {}},
        {"Float", makeFloat, "-1.50", "value = -1.50", {}, {}},
        {"Float", makeFloat, "2.5e-3", "value = 2.5e-3", {}, {}},
        {"Float", makeFloat, "wide", "value = ", {}, {kind::unableToEncode}},
        {"Float", makeFloat, "1,5", "value = ", {}, {kind::unableToEncode}},
        {"Float", makeFloat, "1e999", "value = ", {}, {kind::unableToEncode}},
        {"Float", makeFloat, "0.5; exit(1)", "value = ", {}, {kind::unableToEncode}},
        {"Float", makeFloat, "", "value = ", {}, {kind::unableToEncode}},
        {"Int", makeInt, "3", "value = 3", {}, {}},
        {"Int", makeInt, "-12", "value = -12", {}, {}},
        {"Int", makeInt, "007", "value = 7", {}, {}},
        {"Int", makeInt, "3.5", "value = ", {}, {kind::unableToEncode}},
        {"Int", makeInt, "1.5", "value = ", {}, {kind::unableToEncode}},
        {"Int", makeInt, "1,000", "value = ", {}, {kind::unableToEncode}},
        {"Int", makeInt, "", "value = ", {}, {kind::unableToEncode}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kindName) + " \"" + c.text + "\"");
        // A new fixture for each row keeps the owner and context of one row from influencing the
        // next.
        test::ValueFixture fixture;
        auto property = c.make(*fixture.owner, c.text);
        // Rendering comes before the error checks because it is what fills the encoding errors for
        // a bad Float or Int.
        EXPECT_EQ(statementOf(*property), c.statement);
        EXPECT_EQ(errorKinds(property->processingErrors()), c.processing);
        EXPECT_EQ(errorKinds(property->encodingErrors()), c.encoding);
    }
}

// An error carries the concrete class, the XML attribute name, the offending text and the file and
// line given for the check that failed.
TEST(PrimitiveProperties, ErrorsNameTheDynamicClassAndTheirCheck)
{
    test::ValueFixture fixture;
    // The third argument is the attribute name and the fourth the Swift name. The error is
    // expected to report "hidden", the name found in the document, and not "isHidden".
    BoolProperty flag(*fixture.owner, "maybe", "hidden", "isHidden");
    ASSERT_EQ(flag.processingErrors().size(), 1u);
    const auto& error = flag.processingErrors()[0];
    EXPECT_EQ(error.type(), "BoolProperty");
    EXPECT_EQ(error.attributeID(), "hidden");
    EXPECT_EQ(error.kind().as<OndrixError::Kind::UnableToEncode>()->value, "maybe");
    EXPECT_EQ(error.file(), "OndrixKit/Parsing/Properties/Primitive/BoolProperty");
    EXPECT_EQ(error.line(), 28);

    // The statement itself is not needed here. It is rendered for its side effect, since "3.5" is
    // recorded as an error for an Int when it is encoded.
    IntProperty number(*fixture.owner, "3.5", "tag");
    statementOf(number);
    ASSERT_EQ(number.encodingErrors().size(), 1u);
    EXPECT_EQ(number.encodingErrors()[0].line(), 34);
}

// The parsed number is empty unless the entire text is a number with a dot as decimal separator,
// whatever separators a locale might use. An Int refuses "3.0" even though its value is whole.
TEST(PrimitiveProperties, NumbersAreReadInTheDocumentsOwnForm)
{
    test::ValueFixture fixture;
    // The expected floats, such as 1.5 and -0.25, have exact binary forms, so comparing them with
    // plain equality is reliable.
    const std::vector<std::pair<std::string, std::optional<float>>> reals = {
        {"1.5", 1.5f}, {"-0.25", -0.25f}, {"+2", 2.0f}, {"1e3", 1000.0f}, {"1,5", std::nullopt},
        {"1.000,5", std::nullopt}, {"inf", std::nullopt}, {"", std::nullopt}};
    for (const auto& [text, number] : reals)
        EXPECT_EQ(FloatProperty(*fixture.owner, text, "alpha").floatValue(), number) << text;
    // The last row has 20 digits and exceeds the largest 64-bit value, 9223372036854775807. It has
    // to give no number instead of a wrapped or clamped one.
    const std::vector<std::pair<std::string, std::optional<std::int64_t>>> integers = {
        {"15", 15}, {"+4", 4}, {"-0", 0}, {"1.5", std::nullopt}, {"3.0", std::nullopt}, {"1 000", std::nullopt},
        {"99999999999999999999", std::nullopt}};
    for (const auto& [text, number] : integers)
        EXPECT_EQ(IntProperty(*fixture.owner, text, "tag").intValue(), number) << text;
}

// A property is marked as default when its parsed value equals the default handed in, so "1.0"
// matches 1.0f. The trait alone is checked here, without rendering.
TEST(PrimitiveProperties, DefaultsAreMarkedAndNotEmitted)
{
    test::ValueFixture fixture;
    auto isDefault = [](const Property& property) {
        return property.traits().contains(PropertyTraits::isDefaultProperty);
    };
    EXPECT_TRUE(isDefault(*BoolProperty::withDefault(*fixture.owner, "NO", "hidden", std::nullopt, false)));
    EXPECT_FALSE(isDefault(*BoolProperty::withDefault(*fixture.owner, "YES", "hidden", std::nullopt, false)));
    EXPECT_TRUE(isDefault(FloatProperty(*fixture.owner, "1.0", "alpha", std::nullopt, 1.0f)));
    EXPECT_FALSE(isDefault(FloatProperty(*fixture.owner, "0.5", "alpha", std::nullopt, 1.0f)));
    // "nan" cannot match: NaN compares unequal to every number, and a text that gives no number
    // has nothing equal to 1.0f.
    EXPECT_FALSE(isDefault(FloatProperty(*fixture.owner, "nan", "alpha", std::nullopt, 1.0f)));
    EXPECT_TRUE(isDefault(IntProperty(*fixture.owner, "0", "tag", std::nullopt, 0)));
    EXPECT_FALSE(isDefault(IntProperty(*fixture.owner, "2", "tag", std::nullopt, 0)));
    // Without a default argument there is nothing to compare with, so the mark stays off.
    EXPECT_FALSE(isDefault(IntProperty(*fixture.owner, "2", "tag")));
}

// Rendering may run more than once on the same property. The second run has to give an equal line,
// still marked as faulty, without adding a second copy of the error.
TEST(PrimitiveProperties, EncodingTwiceRecordsTheProblemOnce)
{
    test::ValueFixture fixture;
    IntProperty number(*fixture.owner, "3.5", "tag");
    const test::ValueEncodingContext context;
    const auto first = number.codeUnits(context);
    const auto second = number.codeUnits(context);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    // The pointers are dereferenced so that the line identities are compared by content; the two
    // runs may hand out different objects.
    EXPECT_EQ(*first[0]->identities().at(0), *second[0]->identities().at(0));
    EXPECT_TRUE(second[0]->identities()[0]->hasErrors());
    EXPECT_EQ(number.encodingErrors().size(), 1u);

    // The same rule holds for a property made from a tag and rendered through value(). Both calls
    // are made just for the error they may record.
    auto integer = makeProperty<IntegerProperty>(tag("integer", {{"value", ""}}), fixture.scope.context);
    integer->value(context);
    integer->value(context);
    EXPECT_EQ(integer->encodingErrors().size(), 1u);
}

// The same text reaches the output by four routes: an attribute, the text of a node, the "string"
// attribute of a url tag and a sound name. Each has to produce the same literal. Doubling the
// backslash before "(x)" matters most, because Swift would otherwise evaluate x as an
// interpolation.
TEST(StringLiterals, DocumentTextStaysTextInEveryLiteral)
{
    // A quotation mark, a backslash, a line break and an interpolation opener.
    const std::string text = "say \"hi\" \\ back\nslash \\(x)";
    const std::string literal = "\"say \\\"hi\\\" \\\\ back\\nslash \\\\(x)\"";
    test::ValueFixture fixture;

    StringProperty title(*fixture.owner, text, "title");
    EXPECT_EQ(statementOf(title), "title = " + literal);

    auto node = tag("string", {{"key", "title"}});
    // A string tag holds its value as node text, not as an attribute, so it is set on the node
    // before the property is made.
    node->setText(text);
    auto stringText = makeProperty<StringTextProperty>(*fixture.owner, node, "title");
    EXPECT_EQ(statementOf(*stringText), "title = " + literal);
    // Escaping belongs to rendering alone; text() still returns the characters of the document.
    EXPECT_EQ(stringText->text(), text);

    // This text has no URL scheme, so it takes the file path form.
    auto url = makeProperty<URLProperty>(*fixture.owner, tag("url", {{"key", "url"}, {"string", text}}), "url");
    EXPECT_EQ(statementOf(*url), "url = URL(fileURLWithPath: " + literal + ")");

    SoundProperty sound(*fixture.owner, text, "sound");
    EXPECT_EQ(statementOf(sound), "sound = NSSound(named: NSSound.Name(" + literal + "))");
}

// A scheme starts with a letter and continues with letters, digits, "+", "-" or "." up to the
// colon. "2x:y" fails on its first character, and "relative/path:with colon" has a slash before
// its colon, so both are paths. An empty text is a path too.
TEST(ElementValueProperties, AURLWithASchemeIsReadAsAURLAndAnyOtherTextAsAPath)
{
    test::ValueFixture fixture;
    const struct {
        const char* text;
        const char* value;
    } cases[] = {
        {"file:///Applications/", R"(URL(string: "file:///Applications/"))"},
        {"https://example.com/a%20b", R"(URL(string: "https://example.com/a%20b"))"},
        {"x-man-page+1.2://ls", R"(URL(string: "x-man-page+1.2://ls"))"},
        {"/Library/Application Support", R"(URL(fileURLWithPath: "/Library/Application Support"))"},
        {"relative/path:with colon", R"(URL(fileURLWithPath: "relative/path:with colon"))"},
        {"2x:y", R"(URL(fileURLWithPath: "2x:y"))"},
        {":", R"(URL(fileURLWithPath: ":"))"},
        {"", R"(URL(fileURLWithPath: ""))"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto url = makeProperty<URLProperty>(*fixture.owner, tag("url", {{"key", "url"}, {"string", c.text}}), "url");
        EXPECT_EQ(statementOf(*url), std::string("url = ") + c.value);
    }
}

// Keyed properties render a full statement named after their key, or after the extra name if one
// is given. The unkeyed ones at the end render a bare value.
TEST(ElementValueProperties, ReadTheirChildTag)
{
    test::ValueFixture fixture;
    const test::ValueEncodingContext context;

    auto keyedInteger = makeProperty<KeyedIntegerProperty>(*fixture.owner, tag("integer", {{"key", "x"}, {"value", "3"}}), "x");
    EXPECT_EQ(statementOf(*keyedInteger), "x = 3");
    EXPECT_TRUE(keyedInteger->processingErrors().empty());

    // The name "spacing" replaces the key "k". A real keeps its text, so "007.50" is not
    // shortened, unlike the Int text "007".
    auto named = makeProperty<KeyedRealProperty>(*fixture.owner, tag("real", {{"key", "k"}, {"value", "007.50"}}), "k",
                                                 "spacing");
    EXPECT_EQ(statementOf(*named), "spacing = 007.50");

    auto date = makeProperty<DateProperty>(
        *fixture.owner, tag("date", {{"key", "date"}, {"timeIntervalSinceReferenceDate", "-3600"}}), "date");
    EXPECT_EQ(statementOf(*date), "date = Date(timeIntervalSinceReferenceDate: -3600)");
    // The flag is read at rendering time, so setting it on a finished property changes the next
    // statement and drops the stored interval.
    date->setShouldUseCurrentDate(true);
    EXPECT_EQ(statementOf(*date), "date = Date()");

    auto isElement = makeProperty<IsElementProperty>(*fixture.owner, tag("bool", {{"key", "isElement"}, {"value", "Yes"}}),
                                                     "isElement", "isAccessibilityElement");
    EXPECT_EQ(statementOf(*isElement), "isAccessibilityElement = true");
    // Unlike BoolProperty, this class takes "1" as false without recording an error.
    auto notElement = makeProperty<IsElementProperty>(*fixture.owner, tag("bool", {{"key", "isElement"}, {"value", "1"}}),
                                                      "isElement");
    EXPECT_EQ(statementOf(*notElement), "isElement = false");
    EXPECT_TRUE(notElement->processingErrors().empty());

    auto real = makeProperty<RealProperty>(tag("real", {{"value", "250"}}), fixture.scope.context);
    EXPECT_EQ(real->value(context).string(), "250");
    // A real tag with no value gives an empty fragment.
    EXPECT_EQ(makeProperty<RealProperty>(tag("real"), fixture.scope.context)->value(context).string(), "");
    auto integer = makeProperty<IntegerProperty>(tag("integer", {{"value", "750"}}), fixture.scope.context);
    EXPECT_EQ(integer->value(context).string(), "750");
    EXPECT_TRUE(integer->processingErrors().empty());
}

// Unknown attributes are gathered into one error per property. A missing value is reported
// differently by type: integers record a missed attribute, reals a failure to initialize the
// element.
TEST(ElementValueProperties, RecordUnknownAndMissingAttributes)
{
    test::ValueFixture fixture;
    auto strange = makeProperty<KeyedIntegerProperty>(
        *fixture.owner, tag("integer", {{"key", "x"}, {"value", "1"}, {"scale", "2"}, {"unit", "pt"}}), "x");
    ASSERT_EQ(strange->processingErrors().size(), 1u);
    const auto& unknown = strange->processingErrors()[0];
    EXPECT_EQ(unknown.kind().as<OndrixError::Kind::UnknownAttributes>()->names, (std::vector<std::string>{"scale", "unit"}));
    EXPECT_EQ(unknown.type(), "KeyedIntegerProperty");
    EXPECT_EQ(unknown.line(), 44);

    auto noInteger = makeProperty<KeyedIntegerProperty>(*fixture.owner, tag("integer", {{"key", "x"}}), "x");
    EXPECT_EQ(errorKinds(noInteger->processingErrors()), std::vector<std::size_t>{kind::missedAttribute});
    // The missing value is noticed twice: as a missed attribute when the tag is read, and again as
    // an encoding error when the empty number is rendered. The statement is still written, with
    // nothing after the equals sign.
    EXPECT_EQ(statementOf(*noInteger), "x = ");
    EXPECT_EQ(errorKinds(noInteger->encodingErrors()), std::vector<std::size_t>{kind::unableToEncode});

    auto noReal = makeProperty<KeyedRealProperty>(*fixture.owner, tag("real", {{"key", "x"}}), "x");
    EXPECT_EQ(errorKinds(noReal->processingErrors()), std::vector<std::size_t>{kind::unableToInitializeElement});
    EXPECT_EQ(statementOf(*noReal), "x = ");

    auto noValue = makeProperty<IntegerProperty>(tag("integer"), fixture.scope.context);
    EXPECT_EQ(errorKinds(noValue->processingErrors()), std::vector<std::size_t>{kind::missedAttribute});
    EXPECT_EQ(noValue->processingErrors()[0].line(), 29);
}

}  // namespace
}  // namespace ondrix

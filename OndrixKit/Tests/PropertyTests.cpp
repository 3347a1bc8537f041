/*
 * Covers the base property: the trait bits that decide whether it is emitted, its names, its two
 * error lists and the statements and code units built from it. A property is made from an owning
 * element, which supplies the node and position, plus a value text and an attribute name. Its
 * expression then decides between an assignment and a method call. Code units are built last and
 * combine the statements with the errors recorded so far and the availability.
 */
#include "Support/ModelTestSupport.h"

#include "OndrixKit/Parsing/Elements/Base/NonEncodableElement.h"
#include "OndrixKit/Parsing/Encoding/EncodingContext.h"
#include "OndrixKit/Parsing/Properties/Base/AttributeProperty.h"

#include "vynTextTokenization/SwiftToken.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

using test::tag;
using Kind = OndrixError::Kind;

// Emission needs both 0x01 and 0x20, and either 0x02 or 0x04 prevents it. So 0x21 is emitted, 0x23
// is not, and 0x29 is, because 0x08 does not stand in the way.
TEST(PropertyTraits, EmissionNeedsEncodableAndDefinesWithoutDefaultOrDeprecated)
{
    const std::vector<std::pair<std::int64_t, bool>> cases = {
        {0x21, true}, {0x23, false}, {0x25, false}, {0x29, true}, {0x31, true},
        {0x20, false}, {0x01, false}, {0x61, true}, {0x00, false}};
    for (const auto& [raw, emitted] : cases) {
        SCOPED_TRACE(raw);
        EXPECT_EQ(PropertyTraits(raw).isEncodable(), emitted);
    }
    // isDeprecated covers more than emission does: 0x08 counts as deprecated here although a
    // property with that bit is still emitted. 0x33 contains neither 0x04 nor 0x08.
    EXPECT_TRUE(PropertyTraits(0x08).isDeprecated());
    EXPECT_TRUE(PropertyTraits(0x04).isDeprecated());
    EXPECT_FALSE(PropertyTraits(0x33).isDeprecated());
}

// The mirror lists flags whether they are set or not, each with a boolean, in a fixed order that
// the index 3 relies on.
TEST(PropertyTraits, MirrorNamesTheSixFlags)
{
    const auto mirror = PropertyTraits(0x21).mirror();
    std::vector<std::string> set;
    for (const auto& [label, value] : mirror)
        if (value)
            set.emplace_back(label);
    EXPECT_EQ(mirror[3].first, "isSoftDeprecatedProperty");
    EXPECT_EQ(set, (std::vector<std::string>{"isEncodableProperty", "isDefinesProperty"}));
}

// The slider sits at position 3, 9, which is where the expected node ID "slider:{(3:9)}" comes
// from. The scope is declared first because making the slider uses its context.
class PropertyTest : public ::testing::Test {
protected:
    test::ScopedContext scope;
    std::shared_ptr<NonEncodableElement> slider =
        makeElement<NonEncodableElement>(tag("slider", {}, {}, {3, 9}), scope.context);
};

TEST_F(PropertyTest, AttributePropertyNamesItsStatementAfterTheAttributeUnlessGivenAName)
{
    AttributeProperty plain(*slider, "0.5", "value");
    EXPECT_EQ(plain.expression(), Property::Expression::property("value"));
    EXPECT_EQ(plain.traits().rawValue(), 0x21);
    EXPECT_EQ(plain.node(), slider->node());

    AttributeProperty renamed(*slider, "YES", "continuous", "isContinuous");
    EXPECT_EQ(renamed.expression(), Property::Expression::property("isContinuous"));
    EXPECT_EQ(renamed.name(), "continuous");
    EXPECT_EQ(renamed.attributeID(), "continuous");
    EXPECT_EQ(renamed.nodeID(), "slider:{(3:9)}");
    // A property that stands for no attribute of its own still knows the XML name it was made from.
    renamed.setAttribute(std::nullopt);
    // Clearing the attribute removes the attribute ID with it, while name() keeps a separate copy
    // of the XML name.
    EXPECT_EQ(renamed.attribute(), nullptr);
    EXPECT_EQ(renamed.attributeID(), std::nullopt);
    EXPECT_EQ(renamed.name(), "continuous");
    renamed.setAttribute(AttributeType("continuous"));
    ASSERT_NE(renamed.attribute(), nullptr);
    EXPECT_EQ(renamed.attribute()->attributeName(), "continuous");

    // An empty text is an ordinary value for the base property and is not reported.
    AttributeProperty empty(*slider, "", "title");
    EXPECT_EQ(empty.value(), "");
    EXPECT_TRUE(empty.processingErrors().empty());
}

// Raw traits of 0 keep such a property out of the emitted code, but its text stays readable.
TEST_F(PropertyTest, NonEncodableAttributePropertyHasNoTraits)
{
    NonEncodableAttributeProperty property(*slider, "13.0", "toolsVersion");
    EXPECT_EQ(property.traits().rawValue(), 0);
    EXPECT_EQ(property.value(), "13.0");
}

// Processing and encoding errors go to separate lists, each in the order of recording, while the
// log shows all three in the order they were added.
TEST_F(PropertyTest, RecordedErrorsCarryTheAttributeAndAreLoggedInOrder)
{
    test::LogCapture capture;
    AttributeProperty property(*slider, "maybe", "continuous", "isContinuous");
    property.addProcessingError(Kind::UnableToEncode{"AttributeProperty", "maybe"}, "OndrixKit/X/Check", 5);
    property.addEncodingError(Kind::UnableToEncode{"AttributeProperty", "again"}, "OndrixKit/X/Check", 6);
    property.addProcessingError(Kind::UnexpectedValue{"continuous", "maybe"}, "OndrixKit/X/Check", 7);

    ASSERT_EQ(property.processingErrors().size(), 2u);
    EXPECT_EQ(property.processingErrors()[0].line(), 5);
    EXPECT_EQ(property.processingErrors()[1].line(), 7);
    EXPECT_EQ(property.processingErrors()[0].type(), "AttributeProperty");
    EXPECT_EQ(property.processingErrors()[0].attributeID(), "continuous");
    // The node ID comes from the owning slider; the caller passes just the kind, file and line.
    EXPECT_EQ(property.processingErrors()[0].nodeID(), "slider:{(3:9)}");
    EXPECT_TRUE(property.hasErrors());

    const auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].category, "model");
    EXPECT_EQ(lines[0].file, "OndrixKit/Parsing/Properties/Base/Property");
    EXPECT_EQ(lines[0].line, 110u);
    EXPECT_EQ(lines[1].function, "addEncodingError(_:file:line:)");
    EXPECT_EQ(lines[1].line, 116u);
}

// An assignment writes "name = value" and a method expression writes "name(value)". The leading
// token starts at 0 and ends just past the name, so "isHidden" ends at 8 and
// "setDefaultColumnWidth" at 21.
TEST_F(PropertyTest, StatementShapesFollowTheExpression)
{
    struct Case {
        Property::Expression expression;
        std::string text;
        qo::SwiftTokenID nameKind;
        NSInteger nameEnd;
    };
    const std::vector<Case> cases = {
        {Property::Expression::property("isHidden"), "isHidden = true", qo::SwiftTokenID::propertyName, 8},
        {Property::Expression::method("setDefaultColumnWidth"), "setDefaultColumnWidth(true)",
         qo::SwiftTokenID::methodName, 21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        AttributeProperty property(*slider, "YES", "hidden");
        // Replaces the expression derived from the attribute "hidden". The value is passed in
        // separately below, so the text "YES" plays no part.
        property.setExpression(c.expression);
        const SourceCode statement = property.statementValue(SourceCode::booleanValue(true));
        EXPECT_EQ(statement.string(), c.text);
        ASSERT_FALSE(statement.tokens().empty());
        // The cast gives null for a token of another class, which the next check turns into a test
        // failure before id() is used.
        const auto* name = dynamic_cast<const qo::SwiftToken*>(statement.tokens().front().get());
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->id(), c.nameKind);
        EXPECT_EQ(name->range().lowerBound, 0);
        EXPECT_EQ(name->range().upperBound, c.nameEnd);
    }
}

class FixedEncodingContext : public EncodingContext {
public:
    SwiftVersion swiftVersion() const override { return SwiftVersion::v5_0_0; }
    const std::string& indent() const override { return indent_; }

private:
    // A member and not a local string, because indent() returns a reference that has to outlive
    // the call.
    std::string indent_ = "   ";
};

// Renders "true", records an encoding error while doing so, and yields two statements.
class FaultyTwoLineProperty : public AttributeProperty {
public:
    using AttributeProperty::AttributeProperty;

    SourceCode value(const EncodingContext&) override
    {
        // Recorded only when the value is rendered, so whoever builds the code units has to render
        // the statements before asking for errors.
        addEncodingError(OndrixError::Kind::UnableToEncode{"FaultyTwoLineProperty", "x"}, "OndrixKit/X/Check", 1);
        return SourceCode::booleanValue(true);
    }
    std::vector<SourceCode> statements(const EncodingContext& context) override
    {
        // The first statement renders the value and thereby records the error. The second has no
        // value of its own, so a mark on it shows that errors count for the whole property.
        return {statement(context), SourceCode::expand("[*]()", {SourceCode::methodName("layout")})};
    }
};

// Both units must be marked although the error arises while they are being built; reading the
// error state beforehand would leave them unmarked.
TEST_F(PropertyTest, CodeUnitsCarryTheAttributeErrorsOfTheSameRunAndTheAvailability)
{
    const FixedEncodingContext context;
    FaultyTwoLineProperty faulty(*slider, "x", "hidden", "isHidden");
    const auto plainUnits = faulty.codeUnits(context);
    ASSERT_EQ(plainUnits.size(), 2u);
    for (const auto& unit : plainUnits) {
        // No availability has been set on this property, so its units come without a wrapper.
        EXPECT_EQ(dynamic_cast<const AvailabilityCodeUnit*>(unit.get()), nullptr);
        ASSERT_EQ(unit->identities().size(), 1u);
        EXPECT_TRUE(unit->identities()[0]->hasErrors());
        EXPECT_EQ(unit->identities()[0]->attributeID(), "hidden");
        EXPECT_EQ(unit->identities()[0]->nodeID(), "slider:{(3:9)}");
    }
    EXPECT_EQ(plainUnits[0]->identities()[0]->code().string(), "isHidden = true");

    AttributeProperty clean(*slider, "YES", "enabled", "isEnabled");
    // The availability turns the single statement into a wrapped unit, whose one identity still
    // gives access to the line inside.
    clean.setAvailability(std::make_shared<Availability>(std::vector{AvailabilitySpec::iOS_15_0}));
    const auto checkedUnits = clean.codeUnits(context);
    ASSERT_EQ(checkedUnits.size(), 1u);
    EXPECT_NE(dynamic_cast<const AvailabilityCodeUnit*>(checkedUnits[0].get()), nullptr);
    EXPECT_FALSE(checkedUnits[0]->identities()[0]->hasErrors());
    // The base value is the empty fragment.
    EXPECT_EQ(checkedUnits[0]->identities()[0]->code().string(), "isEnabled = ");
}

}  // namespace
}  // namespace ondrix

/*
 * Checks how encoders turn an element into code units: a base encoder gives an empty line, a keyed
 * one assigns a value to a property name, and a block one returns what its closure builds. Errors
 * stored on the element mark the resulting line, and an availability set on the encoder wraps it
 * in a check. The tests share one element named "frame", so any difference in output comes from
 * the encoder used.
 */
#include "Support/ContextTestSupport.h"
#include "Support/ModelTestSupport.h"

#include "OndrixKit/Parsing/Encoding/Initializers/Initializer.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyElement.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyEncoder.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

using test::textsOf;
using test::tokensOf;
using Lines = std::vector<std::string>;

// Supplies a fixed value, leaving the name, the equals sign and the wrapping to the keyed base
// class under test.
class RectEncoder : public KeyedPropertyEncoder {
public:
    using KeyedPropertyEncoder::KeyedPropertyEncoder;
    SourceCode encodeValue() override { return SourceCode::CGRect("0", "0", "320", "44"); }
};

class PropertyEncoderTest : public ::testing::Test {
protected:
    test::ThreeSpaces context;
    // Has to be declared before rect, whose initializer uses its context; members are initialized
    // in declaration order.
    test::ScopedContext scope;
    std::shared_ptr<PropertyElement> rect =
        makeElement<PropertyElement>("frame", test::tag("rect", {}, {}, {7, 3}), scope.context);
};

// The line has no code but still carries the node ID, so it can be traced back to the element.
TEST_F(PropertyEncoderTest, BaseEncoderOfAnElementGivesOneEmptyLineOfItsNode)
{
    const auto units = rect->makeEncoder(context)->encodeUnits();
    ASSERT_EQ(units.size(), 1u);
    ASSERT_EQ(units[0]->identities().size(), 1u);
    const auto& line = *units[0]->identities()[0];
    EXPECT_TRUE(line.code().isEmpty());
    EXPECT_TRUE(line.code().tokens().empty());
    EXPECT_EQ(line.nodeID(), rect->nodeID());
    EXPECT_FALSE(line.attributeID());
    EXPECT_FALSE(line.hasErrors());
    EXPECT_TRUE(rect->makeEncoder(context)->encodeValue().isEmpty());
}

// Placing "frame = " before the value moves each of its tokens by 8 characters, five for the name
// and three for the equals sign with its spaces. The CGRect token therefore goes from 0..6 to
// 8..14. Highlighting would be off if the ranges were not moved along.
TEST_F(PropertyEncoderTest, KeyedEncoderAssignsTheValueWithItsTokensShifted)
{
    RectEncoder encoder(context, rect, "frame");
    const auto code = encoder.code();
    EXPECT_EQ(code.string(), "frame = CGRect(x: 0, y: 0, width: 320, height: 44)");
    const auto pieces = tokensOf(code);
    ASSERT_GE(pieces.size(), 3u);
    EXPECT_EQ((Lines{pieces[0], pieces[1], pieces[2]}), (Lines{"frame:propertyName", "=:symbol", "CGRect:systemClassName"}));
    const auto value = encoder.encodeValue();
    // The name and the equals sign add two tokens. The size is asserted first because the loop
    // reads at i + 2.
    ASSERT_EQ(code.tokens().size(), value.tokens().size() + 2);
    for (std::size_t i = 0; i < value.tokens().size(); ++i) {
        EXPECT_EQ(code.tokens()[i + 2]->range().lowerBound, value.tokens()[i]->range().lowerBound + 8);
        EXPECT_EQ(code.tokens()[i + 2]->range().upperBound, value.tokens()[i]->range().upperBound + 8);
    }
}

TEST_F(PropertyEncoderTest, EncodingErrorsMarkTheLineWhichIsStillWritten)
{
    // The error is stored on the element, not on an encoder, so an encoder made afterwards finds
    // it.
    rect->addEncodingError(OndrixError::Kind::MissedValue{"RectElement", "width"}, "f", 1);
    const auto units = RectEncoder(context, rect, "frame").encodeUnits();
    ASSERT_EQ(units.size(), 1u);
    EXPECT_TRUE(units[0]->identities()[0]->hasErrors());
    EXPECT_EQ(textsOf(units), (Lines{"frame = CGRect(x: 0, y: 0, width: 320, height: 44)"}));
}

TEST_F(PropertyEncoderTest, AvailabilityWrapsTheUnitOnlyWhenSet)
{
    RectEncoder encoder(context, rect, "frame");
    EXPECT_FALSE(std::dynamic_pointer_cast<AvailabilityCodeUnit>(encoder.encodeUnit()));

    // The same encoder is used before and after this call, which shows that wrapping is decided
    // each time a unit is made.
    encoder.setAvailability(std::make_shared<Availability>(std::vector{AvailabilitySpec::iOS_15_0}));
    const auto wrapped = std::dynamic_pointer_cast<AvailabilityCodeUnit>(encoder.encodeUnit());
    ASSERT_TRUE(wrapped);
    // The wrapper still identifies one line. The opening and closing lines of the check appear
    // when the code is laid out, with the indent taken from the context.
    EXPECT_EQ(wrapped->identities().size(), 1u);
    EXPECT_EQ(textsOf(wrapped->codeInContext(context)),
              (Lines{"if #available(iOS 15.0, *) {", "   frame = CGRect(x: 0, y: 0, width: 320, height: 44)", "}"}));
}

// The closure receives the element and decides the lines itself. An availability set on this
// encoder has no effect on them.
TEST_F(PropertyEncoderTest, BlockEncoderReturnsItsClosureUnitsWithoutAvailability)
{
    BlockPropertyEncoder<PropertyElement> encoder(context, rect, [](const std::shared_ptr<PropertyElement>& element) {
        return std::vector<CodeUnitPtr>{test::statement("a = " + element->propertyName()), test::statement("b = 2")};
    });
    encoder.setAvailability(std::make_shared<Availability>(std::vector{AvailabilitySpec::iOS_15_0}));
    const auto units = encoder.encodeUnits();
    EXPECT_EQ(textsOf(units), (Lines{"a = frame", "b = 2"}));
    EXPECT_FALSE(std::dynamic_pointer_cast<AvailabilityCodeUnit>(units[0]));
}

// With no node behind it, the line has an empty string as node ID, while its attribute ID is
// absent altogether.
TEST_F(PropertyEncoderTest, BaseInitializerIsAnEmptyLineOfNoNode)
{
    const auto initializer = rect->makeInitializer(context);
    const auto id = initializer->id();
    EXPECT_TRUE(id->code().isEmpty());
    EXPECT_EQ(id->nodeID(), "");
    EXPECT_FALSE(id->attributeID());
    EXPECT_FALSE(id->hasErrors());
    EXPECT_FALSE(initializer->availability());
    EXPECT_TRUE(rect->makeConstructors(context).empty());
}

}  // namespace
}  // namespace ondrix

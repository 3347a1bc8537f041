/*
 * Builds single properties and elements from hand-made tags, without generating a file, and checks
 * the Swift statement each one writes and the errors it records. Errors sit in two lists, one for
 * reading the tag and one for writing the code, and several tests turn on which list an error
 * lands in. Those tests ask for the statement first and look at the encoding errors afterwards.
 * The second half checks how enumeration words map to case names and what is written for a word
 * without one.
 */
#include "Support/ValuePropertyTestSupport.h"

#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"
#include "OndrixKit/Parsing/Properties/Base/FlagSetProperty.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyEncoder.h"
#include "OndrixKit/Parsing/Properties/Complex/Elements/RectElement.h"
#include "OndrixKit/Parsing/Properties/Complex/NumberStructureProperty.h"
#include "OndrixKit/Parsing/Properties/Complex/PointProperty.h"
#include "OndrixKit/Parsing/Properties/Complex/RangeProperty.h"

#include <gtest/gtest.h>


namespace ondrix {
namespace {

using test::errorKinds;
using test::statementOf;
using test::tag;
namespace kind = test::kind;

TEST(GeometryProperties, EdgeSetsListTopLeftBottomRight)
{
    // The order of the attributes does not matter: left, top, right gives [.top, .left, .right].
    // One edge is written without brackets, all four become .all, and none becomes an empty list.
    // The word "yes" sets an edge just as "YES" does, but "true" does not, so the fifth case ends
    // up empty.
    const std::vector<std::pair<qo::NodeAttributes, std::string>> cases = {
        {{{"top", "YES"}, {"left", "YES"}}, "edges = [.top, .left]"},
        {{{"left", "YES"}, {"top", "yes"}, {"right", "YES"}}, "edges = [.top, .left, .right]"},
        {{{"left", "YES"}, {"top", "YES"}, {"right", "YES"}, {"bottom", "YES"}}, "edges = .all"},
        {{{"right", "YES"}}, "edges = .right"},
        {{{"right", "NO"}, {"top", "true"}}, "edges = []"},
        {{}, "edges = []"},
    };
    for (const auto& [attributes, statement] : cases) {
        SCOPED_TRACE(statement);
        test::ValueFixture fixture;
        // Copied because the table entry is const and the key still has to be added for the tag.
        auto withKey = attributes;
        withKey.set("key", "edges");
        auto edges = makeProperty<RectEdgeProperty>(*fixture.owner, tag("rectEdge", withKey), "edges");
        EXPECT_EQ(statementOf(*edges), statement);
        // True for the empty sets as well: having no edge is a value to write, not a reason to
        // leave the statement out.
        EXPECT_TRUE(edges->traits().isEncodable());
        EXPECT_TRUE(edges->processingErrors().empty());
    }
}

TEST(GeometryProperties, ExtendedEdgePrefersTop)
{
    // At most one edge is written. With both top and bottom set the result is .top, and bottom
    // appears only when it stands alone.
    const std::vector<std::pair<qo::NodeAttributes, std::string>> cases = {
        {{{"key", "edgesForExtendedLayout"}, {"top", "YES"}, {"bottom", "YES"}}, ".top"},
        {{{"key", "edgesForExtendedLayout"}, {"bottom", "YES"}}, ".bottom"},
        {{{"key", "edgesForExtendedLayout"}, {"top", "NO"}}, "[]"},
    };
    for (const auto& [attributes, value] : cases) {
        test::ValueFixture fixture;
        auto edges = makeProperty<ExtendedEdgeProperty>(*fixture.owner, tag("extendedEdge", attributes),
                                                        "edgesForExtendedLayout");
        EXPECT_EQ(statementOf(*edges), "edgesForExtendedLayout = " + value);
    }
}

TEST(GeometryProperties, StructuresWriteZeroAsZeroAndRecordMissingSides)
{
    test::ValueFixture fixture;
    // The text "0.0" is shortened to 0, while "50.50" keeps its trailing zero, so numbers are not
    // reformatted in general.
    auto size = makeProperty<SizeProperty>(
        *fixture.owner, tag("size", {{"key", "itemSize"}, {"width", "0.0"}, {"height", "50.50"}}), "itemSize");
    EXPECT_EQ(statementOf(*size), "itemSize = CGSize(width: 0, height: 50.50)");
    EXPECT_TRUE(size->processingErrors().empty());

    // Without a height the size is already refused while reading. The statement then has nothing
    // after the equals sign.
    auto halfSize = makeProperty<SizeProperty>(*fixture.owner, tag("size", {{"key", "itemSize"}, {"width", "4"}}),
                                               "itemSize");
    EXPECT_EQ(statementOf(*halfSize), "itemSize = ");
    // Guards the index used in the next two checks.
    ASSERT_EQ(errorKinds(halfSize->processingErrors()), std::vector<std::size_t>{kind::unableToInitializeElement});
    EXPECT_EQ(halfSize->processingErrors()[0].line(), 33);
    EXPECT_EQ(halfSize->processingErrors()[0].file(), "OndrixKit/Parsing/Properties/Complex/SizeProperty");

    // The sides map as minX to left, minY to top, maxX to right and maxY to bottom: 15 arrives at
    // left, and the "0.00" of maxX at right. That text is kept as it is, unlike the "0.0" of minY,
    // which becomes 0.
    auto inset = makeProperty<InsetProperty>(
        *fixture.owner,
        tag("inset", {{"key", "separatorInset"}, {"minX", "15"}, {"minY", "0.0"}, {"maxX", "0.00"}, {"maxY", "0"}}),
        "separatorInset");
    EXPECT_EQ(statementOf(*inset), "separatorInset = UIEdgeInsets(top: 0, left: 15, bottom: 0, right: 0.00)");

    auto openInset = makeProperty<InsetProperty>(
        *fixture.owner, tag("inset", {{"key", "separatorInset"}, {"minX", "1"}, {"minY", "2"}, {"maxX", "3"}}),
        "separatorInset");
    // Nothing is reported while reading, so the empty sides are refused when written.
    EXPECT_EQ(statementOf(*openInset), "separatorInset = ");
    EXPECT_TRUE(openInset->processingErrors().empty());
    EXPECT_EQ(errorKinds(openInset->encodingErrors()), std::vector<std::size_t>{kind::unableToEncode});
    // Although minX is given as 1, left() is empty: the missing maxY costs the side that was given
    // its value too.
    EXPECT_EQ(openInset->left(), "");

    // Document text that is not a number never reaches the code.
    auto injected = makeProperty<SizeProperty>(
        *fixture.owner, tag("size", {{"key", "itemSize"}, {"width", "1); exit(0"}, {"height", "2"}}), "itemSize");
    EXPECT_EQ(statementOf(*injected).find("exit"), std::string::npos);
    // The refusal is recorded when the statement is written, so this check has to follow
    // statementOf.
    EXPECT_EQ(errorKinds(injected->encodingErrors()), std::vector<std::size_t>{kind::unableToEncode});
}

TEST(GeometryProperties, ValueSizeAcceptsItsType)
{
    test::ValueFixture fixture;
    // The same attributes go to both property types below, so any difference comes from how each
    // treats the type attribute.
    const qo::NodeAttributes attributes{{"key", "minSize"}, {"type", "size"}, {"width", "10"}, {"height", "20"}};
    auto windowSize = makeProperty<ValueSizeProperty>(*fixture.owner, tag("value", attributes), "minSize");
    EXPECT_TRUE(windowSize->processingErrors().empty());
    EXPECT_EQ(statementOf(*windowSize), "minSize = CGSize(width: 10, height: 20)");

    auto plainSize = makeProperty<SizeProperty>(*fixture.owner, tag("size", attributes), "minSize");
    // SizeProperty does not know the type attribute and reports it by name, where
    // ValueSizeProperty accepts it silently.
    ASSERT_EQ(plainSize->processingErrors().size(), 1u);
    EXPECT_EQ(plainSize->processingErrors()[0].kind().as<OndrixError::Kind::UnknownAttributes>()->names,
              std::vector<std::string>{"type"});
}

TEST(GeometryProperties, PointAndRangeKeepTheirTexts)
{
    test::ValueFixture fixture;
    const test::ValueEncodingContext context;
    auto point = makeProperty<PointProperty>(tag("point", {{"key", "canvasLocation"}, {"x", "0.0"}, {"y", "12"}}),
                                             fixture.scope.context);
    // A point keeps "0.0" as written, whereas the sizes and insets above shorten it to 0.
    EXPECT_EQ(point->value(context).string(), "CGPoint(x: 0.0, y: 12)");
    EXPECT_TRUE(point->processingErrors().empty());

    // The length is missing. As with the inset, reading stays silent and the error appears only on
    // writing.
    auto range = makeProperty<RangeProperty>(*fixture.owner, tag("range", {{"key", "value"}, {"location", "2"}}), "value");
    EXPECT_EQ(statementOf(*range), "value = ");
    EXPECT_TRUE(range->processingErrors().empty());
    EXPECT_EQ(errorKinds(range->encodingErrors()), std::vector<std::size_t>{kind::unableToEncode});
}

TEST(GeometryProperties, RectLeavesOutMissingCoordinatesAndRecordsThemOnce)
{
    test::ValueFixture fixture;
    const test::ValueEncodingContext context;
    auto rect = makeElement<RectElement>(
        "frame", tag("rect", {{"key", "frame"}, {"x", "0.0"}, {"width", "320"}, {"height", "0.0"}}),
        fixture.scope.context);
    // The missing y is not noticed while reading; it is recorded when the code is encoded below.
    EXPECT_TRUE(rect->processingErrors().empty());
    EXPECT_EQ(rect->properties().size(), 4u);
    // Encoding twice is the point of the test: both results must carry the error mark and the same
    // code, while the element records the error a single time.
    const auto first = rect->makeEncoder(context)->encodeUnits();
    const auto second = rect->makeEncoder(context)->encodeUnits();
    ASSERT_EQ(first.size(), 1u);
    // The argument for y is left out entirely instead of being filled with a zero, and the other
    // coordinates keep their order.
    EXPECT_EQ(first[0]->identities()[0]->code().string(), "frame = CGRect(x: 0, width: 320, height: 0)");
    EXPECT_EQ(*second[0]->identities()[0], *first[0]->identities()[0]);
    // The second unit is marked too, so the mark does not depend on the error being newly
    // recorded.
    EXPECT_TRUE(second[0]->identities()[0]->hasErrors());
    ASSERT_EQ(rect->encodingErrors().size(), 1u);
    const auto& error = rect->encodingErrors()[0];
    EXPECT_EQ(error.kind().as<OndrixError::Kind::MissedAttribute>()->attribute.attributeName(), "y");
    EXPECT_EQ(error.line(), 29);
    // Compares the complete set of traits, so gaining or losing any one of them fails here.
    EXPECT_EQ(rect->traits().rawValue(), 0x84);
}

TEST(EnumerationProperties, WordsMapExactlyThroughTheirTable)
{
    using Maker = test::AttributeMaker<EnumerationProperty>;
    // The four makers share the base type EnumerationProperty, which lets different property
    // classes stand in one table.
    const auto contentMode = test::attributeMaker<ContentModeProperty, EnumerationProperty>("contentMode");
    const auto semantic = test::attributeMaker<SemanticProperty, EnumerationProperty>("semanticContentAttribute");
    const auto symbolScale = test::attributeMaker<SymbolScaleProperty, EnumerationProperty>("symbolScale");
    const auto renderingMode = test::attributeMaker<RenderingModeProperty, EnumerationProperty>("renderingMode");
    struct Case {
        Maker make;
        std::string word;
        std::string caseName;  // "" when the word is unknown
        bool isDefault = false;
    };
    // Words match with their exact case, so "ScaleAspectFit" is unknown. A known word may get
    // another name, as "original" becomes alwaysOriginal, and both hierarchical words fall to
    // automatic without an error. Only scaleToFill is expected to be marked as the default; the
    // symbol scale called "default" is not.
    const std::vector<Case> cases = {
        {contentMode, "scaleToFill", "scaleToFill", true},
        {contentMode, "scaleAspectFit", "scaleAspectFit"},
        {contentMode, "bottomRight", "bottomRight"},
        {contentMode, "ScaleAspectFit", ""},
        {contentMode, "", ""},
        {semantic, "forceRightToLeft", "forceRightToLeft"},
        {semantic, "unspecified", ""},
        {symbolScale, "default", "default"},
        {symbolScale, "unspecified", ""},
        {renderingMode, "original", "alwaysOriginal"},
        {renderingMode, "template", "alwaysTemplate"},
        {renderingMode, "hierarchical", "automatic"},
        {renderingMode, "hierarchical-single", "automatic"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        test::ValueFixture fixture;
        auto property = c.make(*fixture.owner, c.word);
        EXPECT_EQ(property->enumerationValue(), c.caseName);
        EXPECT_EQ(property->traits().contains(PropertyTraits::isDefaultProperty), c.isDefault);
        // An unknown word gives exactly one error and a known word none. The error exists as soon
        // as the property is made, before anything is encoded.
        const auto expected = c.caseName.empty() ? std::vector<std::size_t>{kind::unableToEncode} : std::vector<std::size_t>{};
        EXPECT_EQ(errorKinds(property->processingErrors()), expected);
    }
}

TEST(EnumerationProperties, UnknownWordStillEmitsAMarkedDot)
{
    test::ValueFixture fixture;
    const test::ValueEncodingContext context;
    ContentModeProperty fit(*fixture.owner, "scaleAspectFit", "contentMode");
    EXPECT_EQ(statementOf(fit), "contentMode = .scaleAspectFit");

    SemanticProperty unknown(*fixture.owner, "unspecified", "semanticContentAttribute");
    // An unknown word does not stop the property from being encoded, which is why the unit below
    // exists at all.
    EXPECT_TRUE(unknown.traits().isEncodable());
    EXPECT_EQ(unknown.processingErrors()[0].type(), "SemanticProperty");
    EXPECT_EQ(unknown.processingErrors()[0].line(), 25);
    const auto units = unknown.codeUnits(context);
    ASSERT_EQ(units.size(), 1u);
    // The case name is empty, so only the dot that precedes it remains. The mark on the unit is
    // what tells this statement from a valid one.
    EXPECT_EQ(units[0]->identities()[0]->code().string(), "semanticContentAttribute = .");
    EXPECT_TRUE(units[0]->identities()[0]->hasErrors());

    // The base class is used directly here, and the case name is set by hand. The statement takes
    // its left side from the last argument, barStyle, not from "style", and the word "anything"
    // does not appear in it.
    EnumerationProperty plain(*fixture.owner, "anything", "style", "barStyle");
    plain.setEnumerationValue("black");
    EXPECT_EQ(statementOf(plain), "barStyle = .black");
}

}  // namespace
}  // namespace ondrix

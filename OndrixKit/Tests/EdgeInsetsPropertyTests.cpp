/*
 * Checks how the four sides of an insets node become one Swift assignment, and what is left of it
 * when a side is missing, foreign or no number. A small builder parses an otherwise empty document
 * for a given runtime and makes the property that fits the tag, so runtime and tag together decide
 * the type name in the result. Each test then reads the property in stages: errors from reading
 * the node, the stored fields, the written code, and errors from encoding.
 */
#include "Support/DocumentFixtures.h"
#include "Support/ModelTestSupport.h"
#include "Support/TokenInvariant.h"

#include "OndrixKit/Parsing/Properties/Complex/EdgeInsetsProperty.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

using Kind = OndrixError::Kind;

struct MadeInsets {
    // Kept beside the property, which is made from a reference to this document, so the document
    // lives as long as the property under test.
    std::shared_ptr<DocumentElement> document;
    std::shared_ptr<NumberStructureProperty> insets;
};

MadeInsets makeInsets(std::string_view runtime, std::string tag, qo::NodeAttributes attributes)
{
    // The attributes came in by value, so adding the key leaves the caller's table as it was.
    attributes.set("key", "layoutMargins");
    MadeInsets made;
    made.document = test::parseDocument(test::documentXML(runtime, ""));
    const auto node = test::tag(tag, attributes);
    // Any tag other than "edgeInsets" ends up as the directional kind, a misspelt one included.
    if (tag == "edgeInsets")
        made.insets = makeProperty<EdgeInsetsProperty>(*made.document, node, "layoutMargins");
    else
        made.insets = makeProperty<DirectionalEdgeInsetsProperty>(*made.document, node, "layoutMargins");
    return made;
}

TEST(EdgeInsetsProperty, StatementsByToolkit)
{
    struct Case {
        std::string_view runtime;
        std::string tag;
        qo::NodeAttributes attributes;
        std::string statement;
    };
    // Just the exact text "0.0" is shortened to 0; "0.00", "00" and "-0.0" are written as they
    // stand. The watchKit row lists its sides backwards to show that the output order is fixed and
    // does not follow the attributes.
    const std::vector<Case> cases = {
        {"MacOSX.Cocoa", "edgeInsets", {{"top", "0.0"}, {"left", "16"}, {"bottom", "0.0"}, {"right", "16"}},
         "layoutMargins = NSEdgeInsets(top: 0, left: 16, bottom: 0, right: 16)"},
        {"AppleTV", "edgeInsets", {{"top", "8"}, {"left", "8"}, {"bottom", "8"}, {"right", "8"}},
         "layoutMargins = UIEdgeInsets(top: 8, left: 8, bottom: 8, right: 8)"},
        {"watchKit", "edgeInsets", {{"right", "4"}, {"bottom", "3"}, {"left", "2"}, {"top", "1"}},
         "layoutMargins = UIEdgeInsets(top: 1, left: 2, bottom: 3, right: 4)"},
        {"iOS.CocoaTouch", "edgeInsets", {{"top", "0"}, {"left", "0.00"}, {"bottom", "00"}, {"right", "-0.0"}},
         "layoutMargins = UIEdgeInsets(top: 0, left: 0.00, bottom: 00, right: -0.0)"},
        {"iOS.CocoaTouch", "directionalEdgeInsets", {{"top", "8"}, {"leading", "20"}, {"bottom", "8"}, {"trailing", "20"}},
         "layoutMargins = NSDirectionalEdgeInsets(top: 8, leading: 20, bottom: 8, trailing: 20)"},
        {"MacOSX.Cocoa", "directionalEdgeInsets", {{"top", "0.0"}, {"leading", "1"}, {"bottom", "2"}, {"trailing", "3"}},
         "layoutMargins = NSDirectionalEdgeInsets(top: 0, leading: 1, bottom: 2, trailing: 3)"},
    };
    const test::TestEncodingContext context;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        const auto made = makeInsets(c.runtime, c.tag, c.attributes);
        EXPECT_TRUE(made.insets->processingErrors().empty());
        // Encoding has to run before encodingErrors() is read below, or the empty list would prove
        // nothing.
        const SourceCode statement = made.insets->statement(context);
        EXPECT_EQ(statement.string(), c.statement);
        EXPECT_TRUE(testing::tokensAreWellFormed(statement));
        EXPECT_TRUE(made.insets->encodingErrors().empty());
    }
}

TEST(EdgeInsetsProperty, AMissingSideDropsAllFour)
{
    // The right side is left out.
    const auto made = makeInsets("iOS.CocoaTouch", "edgeInsets", {{"top", "1"}, {"left", "2"}, {"bottom", "3"}});
    ASSERT_EQ(made.insets->processingErrors().size(), 1u);
    const OndrixError& error = made.insets->processingErrors().front();
    EXPECT_NE(error.kind().as<Kind::UnableToInitializeElement>(), nullptr);
    EXPECT_EQ(error.file(), "OndrixKit/Parsing/Properties/Complex/EdgeInsetsProperty");
    // The place is part of what is reported, and the two kinds differ in it: 39 here, 35 for the
    // directional one below.
    EXPECT_EQ(error.line(), 39);
    // The three sides that were present are dropped too, so no half-filled structure can be
    // written later.
    EXPECT_EQ(made.insets->fields(), (std::vector<std::string>{"", "", "", ""}));
    // The property stays encodable, so one unit still comes out, with the name, no value and an
    // error mark on its identity.
    EXPECT_TRUE(made.insets->traits().isEncodable());
    const auto units = made.insets->codeUnits(test::TestEncodingContext());
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units.front()->identities().front()->code().string(), "layoutMargins = ") << "empty sides are never written";
    EXPECT_TRUE(units.front()->identities().front()->hasErrors());
    EXPECT_TRUE(made.insets->encodingErrors().empty()) << "the missing side is reported once, when read";

    // Three sides are missing here, yet one error covers them together.
    const auto directional = makeInsets("iOS.CocoaTouch", "directionalEdgeInsets", {{"top", "1"}});
    ASSERT_EQ(directional.insets->processingErrors().size(), 1u);
    EXPECT_EQ(directional.insets->processingErrors().front().line(), 35);
}

TEST(EdgeInsetsProperty, ForeignAttributesAndTextsThatAreNoNumbers)
{
    // Unlike a missing side, a surplus one costs nothing but an error: the four known values
    // survive.
    const auto extra = makeInsets("iOS.CocoaTouch", "edgeInsets",
                                  {{"top", "1"}, {"left", "2"}, {"bottom", "3"}, {"right", "4"}, {"leading", "5"}});
    ASSERT_EQ(extra.insets->processingErrors().size(), 1u);
    EXPECT_NE(extra.insets->processingErrors().front().kind().as<Kind::UnknownAttributes>(), nullptr);
    EXPECT_EQ(extra.insets->fields(), (std::vector<std::string>{"1", "2", "3", "4"}));

    // Written as it stands, this text would close the call after 1 and open another argument. The
    // value is refused at encoding time, which leaves the bare assignment and a single error.
    const auto injected = makeInsets("iOS.CocoaTouch", "edgeInsets",
                                     {{"top", "1), x: (2"}, {"left", "2"}, {"bottom", "3"}, {"right", "4"}});
    EXPECT_EQ(injected.insets->statement(test::TestEncodingContext()).string(), "layoutMargins = ");
    ASSERT_EQ(injected.insets->encodingErrors().size(), 1u);
    EXPECT_NE(injected.insets->encodingErrors().front().kind().as<Kind::UnableToEncode>(), nullptr);
}

}  // namespace
}  // namespace ondrix

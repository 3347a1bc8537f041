/*
 * Checks properties whose value is built from several attributes or checked text: option sets,
 * offsets, layout guides and item identifiers. Tests create a property from a tag with an owner or
 * a context, then compare the Swift statement it writes, its traits and its recorded errors. Bad
 * input doesn't stop construction; it leaves an error on the property, and an empty value where
 * one can't be formed. The traits then tell whether a property takes part in encoding.
 */
#include "Support/ValuePropertyTestSupport.h"

#include "OndrixKit/Parsing/Elements/ViewControllers/Properties/ViewControllerLayoutGuideProperty.h"
#include "OndrixKit/Parsing/Properties/Base/FlagSetProperty.h"
#include "OndrixKit/Parsing/Properties/Complex/OffsetProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/UserInterfaceItemIdentifierProperty.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

using test::errorKinds;
using test::statementOf;
using test::tag;
namespace kind = test::kind;

// The order here is the order in which the flags are written, whatever order the attributes come
// in.
const std::vector<std::string> detectorFlags = {"phoneNumber", "link", "address", "calendarEvent",
                                                "shipmentTrackingNumber", "flightNumber", "lookupSuggestion"};

qo::NodeAttributes flagsSet(const std::string& key, const std::vector<std::string>& flags, const std::string& text = "YES")
{
    // The flags get the same text, so one call can build a set that is wholly on, with "YES", or
    // wholly off, with "NO".
    qo::NodeAttributes attributes{{"key", key}};
    for (const auto& flag : flags)
        attributes.set(flag, text);
    return attributes;
}

TEST(OptionSetProperties, DataDetectorTypes)
{
    // Works on a copy, so the shared list stays complete for the other cases.
    auto allBut = [](const std::string& missing) {
        auto flags = detectorFlags;
        std::erase(flags, missing);
        return flags;
    };
    // One flag is written bare, several as a list, and the full seven as .all. Six flags must give
    // the list, whether the first or the last is the one missing. link before phoneNumber still
    // comes out as "[.phoneNumber, .link]", and "yEs" shows that case doesn't matter.
    const std::vector<std::pair<qo::NodeAttributes, std::string>> cases = {
        {flagsSet("dataDetectorTypes", {"link", "phoneNumber"}), "dataDetectorTypes = [.phoneNumber, .link]"},
        {flagsSet("dataDetectorTypes", {"address"}, "yEs"), "dataDetectorTypes = .address"},
        {flagsSet("dataDetectorTypes", detectorFlags), "dataDetectorTypes = .all"},
        {flagsSet("dataDetectorTypes", allBut("lookupSuggestion")),
         "dataDetectorTypes = [.phoneNumber, .link, .address, .calendarEvent, .shipmentTrackingNumber, .flightNumber]"},
        {flagsSet("dataDetectorTypes", allBut("phoneNumber")),
         "dataDetectorTypes = [.link, .address, .calendarEvent, .shipmentTrackingNumber, .flightNumber, "
         ".lookupSuggestion]"},
    };
    for (const auto& [attributes, statement] : cases) {
        SCOPED_TRACE(statement);
        test::ValueFixture fixture;
        auto types = makeProperty<DataDetectorTypeProperty>(*fixture.owner, tag("dataDetectorType", attributes),
                                                            "dataDetectorTypes");
        EXPECT_TRUE(types->traits().isEncodable());
        EXPECT_EQ(statementOf(*types), statement);
    }
}

TEST(OptionSetProperties, ModifierMaskIsAlwaysAListInItsOwnOrder)
{
    // Unlike the detector types, a single flag keeps its brackets and the complete set has no
    // short form. Given control, shift, command and option, the result is "[.option, .command,
    // .shift, .control]".
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"command"}, "[.command]"},
        {{"shift", "command"}, "[.command, .shift]"},
        {{"control", "shift", "command", "option"}, "[.option, .command, .shift, .control]"},
    };
    for (const auto& [flags, value] : cases) {
        test::ValueFixture fixture;
        auto mask = makeProperty<KeyEquivalentModifierMaskProperty>(
            *fixture.owner, tag("modifierMask", flagsSet("keyEquivalentModifierMask", flags)),
            "keyEquivalentModifierMask");
        EXPECT_EQ(statementOf(*mask), "keyEquivalentModifierMask = " + value);
    }
}

TEST(OptionSetProperties, EmptySetsWriteNothing)
{
    test::ValueFixture fixture;
    auto noDetectors = makeProperty<DataDetectorTypeProperty>(
        *fixture.owner, tag("dataDetectorType", flagsSet("dataDetectorTypes", detectorFlags, "NO")),
        "dataDetectorTypes");
    EXPECT_FALSE(noDetectors->traits().isEncodable());
    // "true" does not switch a flag on, and it is not reported as an error either, so the set is
    // simply empty.
    auto noModifiers = makeProperty<KeyEquivalentModifierMaskProperty>(
        *fixture.owner, tag("modifierMask", flagsSet("keyEquivalentModifierMask", {"command", "shift"}, "true")),
        "keyEquivalentModifierMask");
    EXPECT_FALSE(noModifiers->traits().isEncodable());
    EXPECT_FALSE(noModifiers->contains("command"));
    EXPECT_TRUE(noModifiers->processingErrors().empty());

    // function is no flag of this mask, so it is recorded as an unknown attribute.
    auto strange = makeProperty<KeyEquivalentModifierMaskProperty>(
        *fixture.owner, tag("modifierMask", {{"key", "keyEquivalentModifierMask"}, {"function", "YES"}}),
        "keyEquivalentModifierMask");
    EXPECT_EQ(errorKinds(strange->processingErrors()), std::vector<std::size_t>{kind::unknownAttributes});
}

TEST(OffsetProperty, WritesAUIOffset)
{
    test::ValueFixture fixture(TargetRuntime::macOS);
    auto offset = makeProperty<OffsetProperty>(
        *fixture.owner, tag("offset", {{"key", "titlePositionAdjustment"}, {"horizontal", "2"}, {"vertical", "-1.5"}}),
        "titlePositionAdjustment");
    EXPECT_EQ(statementOf(*offset), "titlePositionAdjustment = UIOffset(horizontal: 2, vertical: -1.5)");

    // A zero offset is still a value and gets written, whereas an empty option set is left out.
    auto zero = makeProperty<OffsetProperty>(
        *fixture.owner, tag("offset", {{"key", "k"}, {"horizontal", "0.0"}, {"vertical", "0.0"}}), "k");
    EXPECT_EQ(statementOf(*zero), "k = UIOffset(horizontal: 0, vertical: 0)");
    EXPECT_TRUE(zero->traits().isEncodable());

    // Both numbers are needed. With horizontal missing the statement has no value after the equals
    // sign, and vertical() is empty although "3" was given.
    auto half = makeProperty<OffsetProperty>(*fixture.owner, tag("offset", {{"key", "k"}, {"vertical", "3"}}), "k");
    EXPECT_EQ(statementOf(*half), "k = ");
    ASSERT_EQ(errorKinds(half->processingErrors()), std::vector<std::size_t>{kind::unableToInitializeElement});
    EXPECT_EQ(half->processingErrors()[0].line(), 33);
    EXPECT_EQ(half->vertical(), "");
}

TEST(ViewControllerLayoutGuideProperty, NamesTheGuideOfItsType)
{
    struct Case {
        qo::NodeAttributes attributes;
        std::string instanceName;
        std::vector<std::size_t> errors;
        // Source lines stored in the errors, in the order recorded. They tell apart two errors of
        // the same kind, such as a missing type at 35 and a missing id at 29.
        std::vector<int> lines;
    };
    // The type is matched by exact case, so "Top" gives no name. A missing type is reported twice,
    // as a missed key and as a failed initialization, while a missing id or a stray attribute
    // still leaves the guide its name.
    const std::vector<Case> cases = {
        {{{"type", "top"}, {"id", "a"}}, "topLayoutGuide", {}, {}},
        {{{"type", "bottom"}, {"id", "b"}, {"userLabel", "Bottom"}}, "bottomLayoutGuide", {}, {}},
        {{{"type", "Top"}, {"id", "c"}}, "", {kind::unableToInitialize}, {46}},
        {{{"id", "d"}}, "", {kind::missedKey, kind::unableToInitialize}, {35, 46}},
        {{{"type", "top"}}, "topLayoutGuide", {kind::missedKey}, {29}},
        {{{"type", "top"}, {"id", "e"}, {"key", "k"}, {"place", "x"}}, "topLayoutGuide", {kind::unknownAttributes}, {44}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.instanceName);
        test::ScopedContext scope;
        auto guide = makeProperty<ondrix::ViewControllerLayoutGuideProperty>(
            tag("viewControllerLayoutGuide", c.attributes), scope.context);
        EXPECT_EQ(guide->instanceName(), c.instanceName);
        EXPECT_EQ(errorKinds(guide->processingErrors()), c.errors);
        std::vector<int> lines;
        for (const auto& error : guide->processingErrors())
            lines.push_back(error.line());
        EXPECT_EQ(lines, c.lines);
        EXPECT_FALSE(guide->traits().isEncodable());
    }
    test::ScopedContext scope;
    auto top = makeProperty<ondrix::ViewControllerLayoutGuideProperty>(
        tag("viewControllerLayoutGuide", {{"type", "Top"}, {"id", "x"}}), scope.context);
    // The error keeps the rejected text as written, and the id is still read despite the bad type.
    EXPECT_EQ(top->processingErrors()[0].kind().as<OndrixError::Kind::UnableToInitialize>()->value, "Top");
    EXPECT_EQ(top->userLabel(), std::nullopt);
    EXPECT_EQ(top->id(), "x");
}

TEST(UserInterfaceItemIdentifierProperty, AssignsTheIdentifierLiteral)
{
    test::ValueFixture fixture(TargetRuntime::macOS);
    UserInterfaceItemIdentifierProperty cell(*fixture.owner, " Cell \"A\" ", "identifier", "cellID");
    // Quotes are escaped for the Swift literal, and the outer spaces are kept as part of the
    // identifier.
    EXPECT_EQ(statementOf(cell), "identifier = NSUserInterfaceItemIdentifier(\" Cell \\\"A\\\" \")");
    // Text of nothing but whitespace counts as no identifier, so nothing would be written for it.
    UserInterfaceItemIdentifierProperty blank(*fixture.owner, " \n\t", "identifier");
    EXPECT_FALSE(blank.traits().isEncodable());
}

}  // namespace
}  // namespace ondrix

/*
 * Pins the text that parsing and encoding errors produce, and the fields they carry. An error
 * wraps a kind, which forms the message, and its description puts the source name and line in
 * front of that. The message goes through a string table whose lookup is shared state, so a test
 * that installs a lookup must remove it again. The other tests expect the English text.
 */
#include "Support/ModelTestSupport.h"

#include "OndrixKit/Parsing/Elements/Base/LocalizedStringTable.h"
#include "OndrixKit/Parsing/Elements/Base/OndrixError.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace ondrix {
namespace {

using Kind = OndrixError::Kind;
using test::tag;

OndrixError errorOf(Kind kind)
{
    // Only the kind varies between callers. The type and the path differ here, which shows that
    // the "ProcessibleElement:61 - " prefix comes from the last part of the path and not from the
    // type.
    return OndrixError("ButtonElement", "button:{(1:2)}", std::nullopt, std::move(kind),
                       "OndrixKit/Parsing/Elements/Base/ProcessibleElement", 61);
}

struct MessageCase {
    const char* name;
    Kind kind;
    // Without the prefix, which the test adds itself.
    std::string message;
};

TEST(OndrixError, EveryKindHasItsMessage)
{
    auto color = tag("color", {{"key", "tintColor"}});
    auto label = tag("label");
    auto button = tag("button");
    // Lists inside a message drop repeats: the attributes a, b, a are written "a, b", and the
    // label given twice appears once. A node with a key shows it in brackets, as in
    // "[tintColor]color". For an element that can't be initialized, the attribute names are
    // written without their values.
    const std::vector<MessageCase> cases = {
        {"unableToInitializeDueError", Kind::UnableToInitializeDueError{"FloatProperty", "bad number"},
         "Unable to initialize: type='FloatProperty'; error='bad number'."},
        {"unableToInitialize", Kind::UnableToInitialize{"TargetRuntime", ""},
         "Unable to initialize: type='TargetRuntime'; value=''."},
        {"unableToInitializeElement",
         Kind::UnableToInitializeElement{"SizeProperty", {{"width", "1"}, {"height", "2"}}},
         "Unable to initialize element \"SizeProperty\" from attributes: \"width,height\"."},
        {"unexpectedValue", Kind::UnexpectedValue{"style", "odd"}, "Unexpected value \"odd\" for key \"style\"."},
        {"unknownAttributes", Kind::UnknownAttributes{{"a", "b", "a"}, "ButtonElement", "button"},
         "Unknown attribute(s): \"a, b\" for element \"button\" type of \"ButtonElement\"."},
        {"missedKey", Kind::MissedKey{"OutletCollectionProperty", "id"}, "Missed key \"id\" for \"OutletCollectionProperty\"."},
        {"unableToEncode", Kind::UnableToEncode{"BoolProperty", "maybe"},
         "Unable to encode \"BoolProperty\" from value: \"maybe\"."},
        {"unableToEncodeEnumeration", Kind::UnableToEncodeEnumeration{"alignment", "odd"},
         "Unable to encode enumeration: attribute=\"alignment\"; value=\"odd\"."},
        {"unknownElements", Kind::UnknownElements{{color, label, label}, "view"},
         "Unknown elements(s) \"[tintColor]color, label\" for \"view\"."},
        {"unexpectedNode", Kind::UnexpectedNode{button, "document"}, "Unexpected node \"button\" for \"document\"."},
        {"missedSubelement", Kind::MissedSubelement{button, "rect"}, "Missed sub-element \"rect\" for \"button\"."},
        {"missedAttribute", Kind::MissedAttribute{"id", button}, "Missed attribute \"id\" for \"button\"."},
        {"unknownValueForAttribute", Kind::UnknownValueForAttribute{"ColorProperty", "colorSpace", "odd", button},
         "When encoding \"ColorProperty\" -> Unknown value \"odd\" for attribute \"colorSpace\" in node \"button\"."},
        {"encodingProblemDueInconsistencyWhenEncoding",
         Kind::EncodingProblemDueInconsistencyWhenEncoding{"ColorProperty", button},
         "When encoding \"ColorProperty\" -> Inconsistency in node \"button\"."},
        {"missedValue", Kind::MissedValue{"InsetProperty", "CGFloat"},
         "When encoding \"InsetProperty\" -> Missed value for type \"CGFloat\"."},
        {"unexpectedRootNodeType", Kind::UnexpectedRootNodeType{}, "Unexpected root element type"},
    };
    ASSERT_EQ(cases.size(), 16u);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // The position in the table is part of the check: row i must hold the kind whose index is
        // i. A kind inserted in the middle moves the rows after it, and it needs its own row at
        // that place.
        EXPECT_EQ(cases[i].kind.index(), i);
        EXPECT_EQ(errorOf(cases[i].kind).description(), "ProcessibleElement:61 - " + cases[i].message);
    }
}

TEST(OndrixError, IsThrownWithItsDescription)
{
    try {
        // Caught through std::exception, so handlers that don't know OndrixError still get the
        // whole description from what().
        throw errorOf(Kind::UnexpectedRootNodeType{});
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "ProcessibleElement:61 - Unexpected root element type");
    }
}

TEST(OndrixError, LocalizedMessagesComeFromTheStringTable)
{
    // The lookup receives the untranslated format as its key, with %@ where values go, and a
    // comment naming the kind. Both must match here. The values are filled in after the lookup, in
    // order, so a translation needs the same placeholders.
    LocalizedStringTable::setLookup([](std::string_view key, std::string_view comment) -> std::optional<std::string> {
        if (key == "Unexpected node \"%@\" for \"%@\"." && comment == "Error `.unexpectedNode`.")
            return "Nœud \"%@\" inattendu pour \"%@\".";
        return std::nullopt;
    });
    EXPECT_EQ(errorOf(Kind::UnexpectedNode{tag("view"), "document"}).kind().message(),
              "Nœud \"view\" inattendu pour \"document\".");
    // Not in the table: the key itself.
    EXPECT_EQ(errorOf(Kind::MissedAttribute{"id", tag("view")}).kind().message(), "Missed attribute \"id\" for \"view\".");
    // The lookup outlives the test, so it is cleared here. The checks above are non-fatal, so a
    // failed one still reaches this line.
    LocalizedStringTable::setLookup({});
}

TEST(OndrixError, KeepsItsFields)
{
    // The kind takes the type first and the key second, while the message names the key first:
    // "red" and then "ColorProperty".
    const OndrixError error("ColorProperty", "color:{(3:4)}", "tintColor", Kind::MissedKey{"ColorProperty", "red"},
                            "OndrixKit/Parsing/Properties/Complex/ColorProperty", 40);
    EXPECT_EQ(error.type(), "ColorProperty");
    EXPECT_EQ(error.nodeID(), "color:{(3:4)}");
    EXPECT_EQ(error.attributeID(), "tintColor");
    ASSERT_NE(error.kind().as<Kind::MissedKey>(), nullptr);
    EXPECT_EQ(error.kind().as<Kind::MissedKey>()->value, "red");
    EXPECT_EQ(error.line(), 40);
    EXPECT_EQ(error.description(), "ColorProperty:40 - Missed key \"red\" for \"ColorProperty\".");
}

}  // namespace
}  // namespace ondrix

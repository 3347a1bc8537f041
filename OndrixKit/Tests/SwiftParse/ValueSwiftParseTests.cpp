/*
 * Checks that property values written out as Swift are accepted by swiftc. Properties are made
 * from attribute texts or tags, encoded, and collected as lines of one source text, which is
 * parsed once at the end of each test. A statement gets a receiver in front, while a bare value is
 * bound to a constant. Nothing declares that receiver, so the check concerns syntax and not types
 * or names.
 */
#include "Support/ContextTestSupport.h"
#include "Support/ModelTestSupport.h"

#include "OndrixKit/Parsing/Elements/Base/NonEncodableElement.h"
#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"
#include "OndrixKit/Parsing/Properties/Base/FlagSetProperty.h"
#include "OndrixKit/Parsing/Properties/Base/PropertyEncoder.h"
#include "OndrixKit/Parsing/Properties/Complex/Elements/RectElement.h"
#include "OndrixKit/Parsing/Properties/Complex/NumberStructureProperty.h"
#include "OndrixKit/Parsing/Properties/Complex/OffsetProperty.h"
#include "OndrixKit/Parsing/Properties/Complex/PointProperty.h"
#include "OndrixKit/Parsing/Properties/Complex/RangeProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/SoundProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringTextProperty.h"

#include "TestSupport/SwiftParse.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

using test::tag;

// Gives properties an owning element without a document. The scope has to come before the owner:
// the owner's initializer reads its context, and on destruction the owner pointer is dropped
// before the registry is emptied.
struct Fixture {
    test::ScopedContext scope;
    std::shared_ptr<NonEncodableElement> owner = makeElement<NonEncodableElement>(tag("view"), scope.context);
};

// A new context is made for each call, so no encoding state is carried from one statement to the
// next.
std::string statementOf(Property& property)
{
    const test::ThreeSpaces context;
    return property.statement(context).string();
}

TEST(StringLiterals, ParseAsSwift)
{
    ONDRIX_NEED_SWIFTC();
    Fixture fixture;
    std::string file;
    // These texts would break a literal if copied unchanged: the quote in say "hi" ends it early,
    // \s in back\slash is no Swift escape, and a raw line feed cannot stand in a single-line
    // literal. The last text closes the literal and a call, then starts another call.
    for (const std::string text : {"plain", "say \"hi\"", "back\\slash", "line\nbreak\r\ttab", "\\(injected)",
                                   "\")\nfatalError(\""}) {
        StringProperty title(*fixture.owner, text, "title");
        SoundProperty sound(*fixture.owner, text, "sound");
        // The third property reads its text from a node's content instead of an attribute, so the
        // same text reaches a literal by another route. Six texts through three properties give
        // eighteen statements.
        auto node = tag("string", {{"key", "text"}});
        node->setText(text);
        // The statement begins at the property, so the receiver is put in front to make it a
        // member assignment or call.
        file += "view." + statementOf(title) + "\n";
        file += "view." + statementOf(sound) + "\n";
        file += "view." + statementOf(*makeProperty<StringTextProperty>(*fixture.owner, node, "text")) + "\n";
    }
    const auto result = testsupport::swiftParseSources({{"Strings.swift", file}});
    EXPECT_TRUE(result.ok) << result.diagnostics << "\n" << file;
}

TEST(ValueProperties, GeneratedValuesParseAsSwift)
{
    ONDRIX_NEED_SWIFTC();
    Fixture fixture;
    const test::ThreeSpaces context;
    // The three rectEdge tags set two edges, none and all four, so a partial, an empty and a full
    // flag set are each written. The number structures mix "0.0", whole, fractional and negative
    // values.
    std::vector<std::shared_ptr<Property>> properties = {
        makeProperty<RectEdgeProperty>(*fixture.owner, tag("rectEdge", {{"top", "YES"}, {"left", "YES"}}), "edges"),
        makeProperty<RectEdgeProperty>(*fixture.owner, tag("rectEdge"), "edges"),
        makeProperty<RectEdgeProperty>(
            *fixture.owner, tag("rectEdge", {{"top", "YES"}, {"left", "YES"}, {"bottom", "YES"}, {"right", "YES"}}),
            "edges"),
        makeProperty<SizeProperty>(*fixture.owner, tag("size", {{"width", "0.0"}, {"height", "2"}}), "itemSize"),
        makeProperty<InsetProperty>(*fixture.owner,
                                    tag("inset", {{"minX", "1"}, {"minY", "0.0"}, {"maxX", "3"}, {"maxY", "4"}}),
                                    "separatorInset"),
        makeProperty<RangeProperty>(*fixture.owner, tag("range", {{"location", "1"}, {"length", "2"}}), "range"),
        makeProperty<OffsetProperty>(*fixture.owner, tag("offset", {{"horizontal", "2"}, {"vertical", "-1.5"}}),
                                     "titlePositionAdjustment"),
        makeProperty<KeyEquivalentModifierMaskProperty>(
            *fixture.owner, tag("modifierMask", {{"command", "YES"}, {"option", "YES"}}), "keyEquivalentModifierMask"),
        makeProperty<DataDetectorTypeProperty>(*fixture.owner, tag("dataDetectorType", {{"link", "YES"}}),
                                               "dataDetectorTypes"),
        std::make_shared<ContentModeProperty>(*fixture.owner, "scaleAspectFit", "contentMode"),
    };
    std::string file;
    for (const auto& property : properties)
        file += "view." + statementOf(*property) + "\n";
    // The point is made from a context instead of an owning element and is asked for its value
    // alone, so the next line binds it with let to form a complete statement.
    auto point = makeProperty<PointProperty>(tag("point", {{"x", "1"}, {"y", "2.5"}}), fixture.scope.context);
    file += "let point = " + point->value(context).string() + "\n";
    auto rect = makeElement<RectElement>("frame", tag("rect", {{"x", "0.0"}, {"y", "1"}, {"width", "2"}, {"height", "3"}}),
                                         fixture.scope.context);
    // A rect is an element and is written through its encoder. The first line of the first unit is
    // taken, so the encoder must give at least one unit with one line.
    file += "view." + rect->makeEncoder(context)->encodeUnits()[0]->identities()[0]->code().string() + "\n";
    const auto result = testsupport::swiftParseSources({{"Values.swift", file}});
    // One parse covers all the values, so the whole source is printed to let the compiler's
    // messages be matched to a property.
    EXPECT_TRUE(result.ok) << result.diagnostics << "\n" << file;
}

}  // namespace
}  // namespace ondrix

/*
 * Covers how priorities from a document become Swift code, from a single value up to a whole
 * generated file. A LayoutPriorityProperty turns its text into either a named level or a raw-value
 * initializer of the target toolkit's type, and content priority properties put that code into a
 * setter call with an axis. Text that can't be written gives empty code and leaves an error on the
 * property, so the tests ask for the code first and look at the errors afterwards.
 */
#include "Support/DocumentFixtures.h"
#include "Support/GenerationTestSupport.h"
#include "Support/TokenInvariant.h"
#include "Support/ValuePropertyTestSupport.h"

#include "OndrixKit/Parsing/Elements/View/ViewElement.h"
#include "OndrixKit/Parsing/Properties/Complex/ContentPriorityProperty.h"

#include "vynRuntime/RuntimeInfo.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

TEST(LayoutPriorityProperty, NamedLevelsAndRawValues)
{
    struct Case {
        TargetRuntime runtime;
        std::string value;
        std::string code;
        bool hasErrors = false;
    };
    // Named levels are matched on the text and not on the number: 1000 gives .required, while
    // 1000.0 keeps its spelling inside the initializer. Near misses such as 749 and 251 aren't
    // rounded to a level. The runtime picks the type name, UILayoutPriority for iOS and tvOS and
    // NSLayoutConstraint.Priority for macOS. On wOS the raw form is refused, so 251 fails there
    // and 1000 passes.
    const std::vector<Case> cases = {
        {TargetRuntime::iOS, "1000", ".required"},
        {TargetRuntime::macOS, "1000", ".required"},
        {TargetRuntime::iOS, "1000.0", "UILayoutPriority(rawValue: 1000.0)"},
        {TargetRuntime::iOS, "750", ".defaultHigh"},
        {TargetRuntime::macOS, "749", "NSLayoutConstraint.Priority(rawValue: 749)"},
        {TargetRuntime::iOS, "250", ".defaultLow"},
        {TargetRuntime::iOS, "50", ".fittingSizeLevel"},
        {TargetRuntime::tvOS, "251", "UILayoutPriority(rawValue: 251)"},
        {TargetRuntime::macOS, "260", "NSLayoutConstraint.Priority(rawValue: 260)"},
        // The raw value is written into the code as it stands, so it must be a number.
        {TargetRuntime::iOS, "high) + evil(", "", true},
        {TargetRuntime::wOS, "251", "", true},
        {TargetRuntime::wOS, "1000", ".required"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        test::ValueFixture fixture(c.runtime);
        LayoutPriorityProperty property(*fixture.owner, c.value, AttributeType("holdingPriority"));
        const test::ValueEncodingContext context;
        const auto code = property.value(context);
        EXPECT_EQ(code.string(), c.code);
        EXPECT_TRUE(testing::tokensAreWellFormed(code));
        EXPECT_EQ(property.hasErrors(), c.hasErrors);
        if (!c.hasErrors) {
            EXPECT_EQ(test::statementOf(property), "holdingPriority = " + c.code);
        }
    }
}

TEST(LayoutPriorityProperty, TokensOfBothForms)
{
    test::ValueFixture fixture(TargetRuntime::macOS);
    LayoutPriorityProperty named(*fixture.owner, "750", AttributeType("holdingPriority"));
    LayoutPriorityProperty raw(*fixture.owner, "749", AttributeType("holdingPriority"));
    const auto namedCode = named.priorityCode();
    // The dot and the level name are separate tokens that together print as .defaultHigh.
    ASSERT_EQ(namedCode.tokens().size(), 2u);
    EXPECT_EQ(std::dynamic_pointer_cast<const qo::SwiftSymbolToken>(namedCode.tokens()[0])->id(), qo::SwiftSymbolTokenID::dot);
    EXPECT_EQ(std::dynamic_pointer_cast<const qo::SwiftToken>(namedCode.tokens()[1])->id(), qo::SwiftTokenID::enumerationValue);
    const auto rawCode = raw.priorityCode();
    EXPECT_EQ(rawCode.substrings(),
              (std::vector<std::string>{"NSLayoutConstraint.Priority", "(", "rawValue", ":", "749", ")"}));
    std::vector<qo::SwiftTokenID> ids;
    for (const auto& token : rawCode.tokens()) {
        // Punctuation tokens aren't SwiftToken objects, so the cast gives null for them and they
        // fall out. Of the six substrings above, three remain: type name, label and number.
        if (auto swift = std::dynamic_pointer_cast<const qo::SwiftToken>(token))
            ids.push_back(swift->id());
    }
    EXPECT_EQ(ids, (std::vector<qo::SwiftTokenID>{qo::SwiftTokenID::systemClassName, qo::SwiftTokenID::argumentLabel,
                                                  qo::SwiftTokenID::numericValue}));
}

TEST(ContentPriorityProperty, EachViewAttributeWritesItsSetterCall)
{
    struct Case {
        std::string_view runtime;
        std::string attribute;
        std::string value;
        std::string statement;
    };
    // The attribute name decides both the setter and the axis:
    // verticalCompressionResistancePriority gives setContentCompressionResistancePriority with
    // .vertical. The value follows the same rules as a plain priority, so 750 becomes
    // .defaultHigh.
    const std::vector<Case> cases = {
        {"iOS.CocoaTouch", "horizontalHuggingPriority", "251",
         "setContentHuggingPriority(UILayoutPriority(rawValue: 251), for: .horizontal)"},
        {"iOS.CocoaTouch", "verticalCompressionResistancePriority", "750",
         "setContentCompressionResistancePriority(.defaultHigh, for: .vertical)"},
        {"MacOSX.Cocoa", "verticalHuggingPriority", "252",
         "setContentHuggingPriority(NSLayoutConstraint.Priority(rawValue: 252), for: .vertical)"},
        {"MacOSX.Cocoa", "horizontalCompressionResistancePriority", "1000",
         "setContentCompressionResistancePriority(.required, for: .horizontal)"},
        // Written even where it is the toolkit's default.
        {"iOS.CocoaTouch", "verticalHuggingPriority", "250", "setContentHuggingPriority(.defaultLow, for: .vertical)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attribute);
        const auto document =
            test::parseObjects(c.runtime, R"(<view id="v" )" + c.attribute + "=\"" + c.value + "\"/>");
        ASSERT_EQ(document->views().size(), 1u);
        const auto& view = *document->views().front();
        EXPECT_TRUE(view.allProcessingErrors().empty());
        const auto encodable = view.encodableProperties();
        ASSERT_EQ(encodable.size(), 1u);
        EXPECT_EQ(test::statementOf(*encodable.front()), c.statement);
    }
}

TEST(ContentPriorityProperty, StatementsReachTheGeneratedFile)
{
    qo::RuntimeInfo::setUnitTesting(false);
    const auto source = readGenerationSource(test::fixturePath("Constraints/ContentPriorities.xib").string());
    const auto result = generateFiles(source, test::pinnedSettings());
    ASSERT_EQ(result.files.size(), 1u);
    // The whole text is compared, so a change in order, spacing or wording of the output also
    // means changing the fixture.
    EXPECT_EQ(result.files[0].text(), test::readFixture("Constraints/ContentPriorities.swift"));
    EXPECT_TRUE(flattenErrors(result).empty());
}

TEST(ContentPriorityProperty, StatementTokens)
{
    test::ValueFixture fixture;
    auto property = makeContentPriorityProperty(*fixture.owner, AttributeType("horizontalHuggingPriority"), "750");
    ASSERT_NE(property, nullptr);
    const test::ValueEncodingContext context;
    const auto statement = property->statement(context);
    EXPECT_TRUE(testing::tokensAreWellFormed(statement));
    // Unlike the priority, whose dot stands apart from its name, the axis is one token including
    // its dot.
    EXPECT_EQ(statement.substrings(),
              (std::vector<std::string>{"setContentHuggingPriority", "(", ".", "defaultHigh", ",", "for", ":", ".horizontal", ")"}));
    EXPECT_EQ(property->value(context).string(), ".defaultHigh");
    // The factory returns null for an attribute name it doesn't know, so callers must check the
    // result before use.
    EXPECT_EQ(makeContentPriorityProperty(*fixture.owner, AttributeType("huggingPriority"), "750"), nullptr);
}

TEST(ContentPriorityProperty, APriorityThatCannotBeWrittenGivesNoStatement)
{
    test::ValueFixture fixture;
    auto property = makeContentPriorityProperty(*fixture.owner, AttributeType("verticalHuggingPriority"), "low");
    const test::ValueEncodingContext context;
    EXPECT_TRUE(property->statement(context).isEmpty());
    // The error is recorded as an encoding error, and its message names the property type chosen
    // by the attribute together with the refused text.
    ASSERT_EQ(property->encodingErrors().size(), 1u);
    EXPECT_EQ(property->encodingErrors().front().kind().message(),
              "Unable to encode \"VerticalContentHuggingPriorityProperty\" from value: \"low\".");
    // The code unit is still produced and carries the error as a flag, so its mere presence
    // doesn't mean that there is something to write.
    EXPECT_TRUE(property->codeUnits(context).front()->hasErrors());
}

}  // namespace
}  // namespace ondrix

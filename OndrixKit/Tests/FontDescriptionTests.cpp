#include "Support/TextTestSupport.h"
#include "Support/ValuePropertyTestSupport.h"

#include "OndrixKit/Parsing/Elements/ATS/Properties/FontDescriptionProperty.h"
#include "OndrixKit/Parsing/Elements/ATS/TextAttributesElement.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

using Lines = std::vector<std::string>;

struct MadeFont {
    test::ValueFixture fixture;
    std::shared_ptr<FontDescriptionProperty> font;
};

std::unique_ptr<MadeFont> fontFrom(std::string_view xml, std::optional<std::string> name = "font")
{
    auto made = std::make_unique<MadeFont>();
    made->font = makeProperty<FontDescriptionProperty>(*made->fixture.owner, test::nodeFromXML(xml), "fontDescription",
                                                       std::move(name));
    return made;
}

TEST(FontDescription, StatementsByKind)
{
    const struct {
        const char* attributes;
        const char* statement;
        std::vector<std::size_t> processingErrors;
    } cases[] = {
        {R"(type="system" pointSize="17")", "font = UIFont.systemFont(ofSize: 17)", {}},
        {R"(type="system" weight="semibold" pointSize="17")", "font = UIFont.systemFont(ofSize: 17, weight: .semibold)",
         {}},
        {R"(type="boldSystem" weight="heavy" pointSize="12")", "font = UIFont.boldSystemFont(ofSize: 12)", {}},
        {R"(type="italicSystem" pointSize="11.5")", "font = UIFont.italicSystemFont(ofSize: 11.5)", {}},
        {R"(style="UICTFontTextStyleSubhead")", "font = UIFont.preferredFont(forTextStyle: .subheadline)", {}},
        {R"(type="boldSystem" pointSize="9" style="UICTFontTextStyleBody")", "font = UIFont.boldSystemFont(ofSize: 9)",
         {}},
        {R"(name="HelveticaNeue-Light" family="Helvetica Neue" pointSize="14")",
         "font = UIFont(name: \"HelveticaNeue-Light\", size: 14)", {}},
        {R"(name="HelveticaNeue-Light" pointSize="14")", "font = UIFont.systemFont(ofSize: 17)",
         {test::kind::unableToInitializeElement}},
        {"", "font = UIFont.systemFont(ofSize: 17)", {test::kind::unableToInitializeElement}},
        {R"(type="system")", "font = UIFont.systemFont(ofSize: 17)", {test::kind::missedKey}},
        {R"(type="condensed" pointSize="12")", "font = UIFont.systemFont(ofSize: 17)", {3}},
        {R"(type="system" pointSize="12" slant="2")", "font = UIFont.systemFont(ofSize: 12)",
         {test::kind::unknownAttributes}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        const auto made = fontFrom(std::string(R"(<fontDescription key="fontDescription" )") + c.attributes + "/>");
        EXPECT_EQ(test::statementOf(*made->font), c.statement);
        EXPECT_EQ(test::errorKinds(made->font->processingErrors()), c.processingErrors);
        EXPECT_TRUE(made->font->encodingErrors().empty());
    }
}

TEST(FontDescription, TheMemberIsTheKeyWithoutAName)
{
    const auto made = fontFrom(R"(<fontDescription key="titleFont" type="system" pointSize="15"/>)", std::nullopt);
    EXPECT_EQ(test::statementOf(*made->font), "fontDescription = UIFont.systemFont(ofSize: 15)");
}

TEST(FontDescription, TextThatCannotBeCodeIsRecordedAndNotWritten)
{
    const struct {
        const char* attributes;
        Lines statements;
        const char* error;
    } cases[] = {
        {R"(style="UICTFontTextStyleLargeTitle")", {}, "Unable to encode \"FontDescriptionProperty\" from value: "
                                                       "\"UICTFontTextStyleLargeTitle\"."},
        {R"(type="system" pointSize="17) + foo(")", {"font = UIFont.systemFont(ofSize: 17)"},
         "Unable to encode \"FontDescriptionProperty\" from value: \"17) + foo(\"."},
        {R"(type="system" weight="bold); x(" pointSize="13")", {"font = UIFont.systemFont(ofSize: 13)"},
         "Unable to encode \"FontDescriptionProperty\" from value: \"bold); x(\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        const auto made = fontFrom(std::string(R"(<fontDescription key="fontDescription" )") + c.attributes + "/>");
        const test::VersionContext context;
        Lines statements;
        for (const auto& statement : made->font->statements(context))
            statements.push_back(statement.string());
        made->font->statements(context);
        EXPECT_EQ(statements, c.statements);
        EXPECT_EQ(test::messagesOf(made->font->encodingErrors()), Lines{c.error}) << "recorded once";
    }
}

TEST(FontDescription, TextStylesMapToTheirMembers)
{
    EXPECT_EQ(FontDescriptionProperty::textStyleName("UICTFontTextStyleCaption1"), "caption1");
    EXPECT_EQ(FontDescriptionProperty::textStyleName("UICTFontTextStyleTitle3"), "title3");
    EXPECT_EQ(FontDescriptionProperty::textStyleName("UICTFontTextStyleBody"), "body");
    EXPECT_EQ(FontDescriptionProperty::textStyleName("body"), std::nullopt);
}

TEST(BarTextAttributes, FontColoursAndShadowOffsetAreReadAndWriteNothing)
{
    const auto made = test::madeFromXML<TextAttributesElement>(
        R"(<textAttributes key="titleTextAttributes">)"
        R"(<fontDescription key="fontDescription" type="boldSystem" pointSize="18"/>)"
        R"(<color key="textColor" white="1" alpha="1" colorSpace="calibratedWhite"/>)"
        R"(<color key="textShadowColor" white="0" alpha="1" colorSpace="calibratedWhite"/>)"
        R"(<offsetWrapper key="textShadowOffset" horizontal="0.0" vertical="1"/>)"
        R"(</textAttributes>)");
    EXPECT_EQ(made.element->properties().size(), 5u);
    EXPECT_TRUE(made.element->allProcessingErrors().empty());
    EXPECT_FALSE(made.element->traits().contains(ElementTraits::isEncodableElement));
}

TEST(BarTextAttributes, OtherKeysAreUnknownElements)
{
    const auto made = test::madeFromXML<TextAttributesElement>(
        R"(<textAttributes key="titleTextAttributes" extra="1">)"
        R"(<color key="tintColor" white="1" alpha="1" colorSpace="calibratedWhite"/>)"
        R"(<offsetWrapper key="shadowOffset" horizontal="0.0" vertical="1"/>)"
        R"(</textAttributes>)");
    const auto& errors = made.element->processingErrors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].kind().as<OndrixError::Kind::UnknownAttributes>(), nullptr);
    const auto* unknown = errors[1].kind().as<OndrixError::Kind::UnknownElements>();
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->nodes.size(), 2u);
}

}  // namespace
}  // namespace ondrix

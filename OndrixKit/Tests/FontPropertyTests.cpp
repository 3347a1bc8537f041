#include "Support/ContextTestSupport.h"
#include "Support/DocumentFixtures.h"
#include "Support/ModelTestSupport.h"

#include "OndrixKit/Parsing/Elements/ATS/Properties/FontProperty.h"
#include "OndrixKit/Parsing/Elements/Controls/Cells/CellElement.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

struct Made {
    test::ScopedContext scope;
    std::shared_ptr<CellElement> owner;
    std::shared_ptr<FontProperty> font;
};

std::unique_ptr<Made> fontOf(TargetRuntime runtime, qo::NodeAttributes attributes)
{
    auto made = std::make_unique<Made>();
    made->scope.context = std::make_shared<DocumentContext>(runtime);
    made->owner = makeElement<CellElement>(test::tag("customCell", {{"id", "c"}}), made->scope.context);
    attributes.set("key", "font");
    made->font = makeProperty<FontProperty>(*made->owner, test::tag("font", std::move(attributes)), "font");
    return made;
}

std::string codeOf(FontProperty& font)
{
    return font.value(test::TestEncodingContext()).string();
}

TEST(FontProperty, EveryKindOnBothToolkits)
{
    struct Case {
        qo::NodeAttributes attributes;
        std::string appKit;
        std::string uiKit;
    };
    const std::vector<Case> cases = {
        {{{"metaFont", "system"}}, "NSFont.systemFont(ofSize: 13)", "UIFont.systemFont(ofSize: 17)"},
        {{{"metaFont", "system"}, {"size", "12"}}, "NSFont.systemFont(ofSize: 12)", "UIFont.systemFont(ofSize: 12)"},
        {{{"metaFont", "system"}, {"name", "Menlo"}, {"size", "11"}}, "NSFont.systemFont(ofSize: 11)",
         "UIFont.systemFont(ofSize: 11)"},
        {{{"name", "Menlo"}, {"size", "11"}}, "NSFont(name: \"Menlo\", size: 11) ?? NSFont.systemFont(ofSize: 11)",
         "UIFont(name: \"Menlo\", size: 11) ?? UIFont.systemFont(ofSize: 11)"},
        {{{"metaFont", "systemBold"}, {"size", "14"}}, "NSFont.systemFont(ofSize: 14, weight: .bold)",
         "UIFont.systemFont(ofSize: 14, weight: .bold)"},
        {{{"metaFont", "smallSystem"}},
         "NSFont.systemFont(ofSize: NSFont.systemFontSize(for: .small), weight: .regular)",
         "UIFont.systemFont(ofSize: UIFont.smallSystemFontSize)"},
        // UIKit before: "UIFont.systemFont(ofSize: NSFont.systemFontSize(for: .mini), weight: .regular)".
        {{{"metaFont", "miniSystem"}}, "NSFont.systemFont(ofSize: NSFont.systemFontSize(for: .mini), weight: .regular)",
         "UIFont.systemFont(ofSize: 9, weight: .regular)"},
        {{{"metaFont", "smallSystemBold"}},
         "NSFont.systemFont(ofSize: NSFont.systemFontSize(for: .small), weight: .bold)",
         "UIFont.systemFont(ofSize: UIFont.smallSystemFontSize, weight: .bold)"},
        // UIKit before: "UIFont.labelFont(ofSize: 10)", a factory UIFont does not have.
        {{{"metaFont", "label"}, {"size", "10"}}, "NSFont.labelFont(ofSize: 10)", "UIFont.systemFont(ofSize: 10)"},
        {{{"metaFont", "menu"}, {"size", "12"}}, "NSFont.menuFont(ofSize: 12)", "UIFont.systemFont(ofSize: 14)"},
        {{{"metaFont", "toolTip"}}, "NSFont.toolTipsFont(ofSize: 13)", "UIFont.systemFont(ofSize: 11)"},
        {{{"metaFont", "message"}}, "NSFont.messageFont(ofSize: 13)", "UIFont.systemFont(ofSize: 17)"},
        {{{"metaFont", "fixedUser"}}, "NSFont.userFixedPitchFont(ofSize: 13)", "UIFont.systemFont(ofSize: 17)"},
        // UIKit before: "NSFont.preferredFont(forTextStyle: .body)".
        {{{"textStyle", "body"}, {"metaFont", "system"}}, "NSFont.preferredFont(forTextStyle: .body)",
         "UIFont.preferredFont(forTextStyle: .body)"},
        {{{"usesAppearanceFont", "yes"}}, "NSFont.systemFont(ofSize: 13)", "UIFont.systemFont(ofSize: 17)"},
        {{{"metaFont", "unknownFont"}, {"name", "Menlo"}, {"size", "9"}},
         "NSFont(name: \"Menlo\", size: 9) ?? NSFont.systemFont(ofSize: 9)",
         "UIFont(name: \"Menlo\", size: 9) ?? UIFont.systemFont(ofSize: 9)"},
    };
    for (const Case& c : cases) {
        const auto appKit = fontOf(TargetRuntime::macOS, c.attributes);
        const auto uiKit = fontOf(TargetRuntime::iOS, c.attributes);
        EXPECT_EQ(codeOf(*appKit->font), c.appKit);
        EXPECT_EQ(codeOf(*uiKit->font), c.uiKit);
        EXPECT_TRUE(appKit->font->processingErrors().empty()) << c.appKit;
        EXPECT_TRUE(uiKit->font->processingErrors().empty()) << c.uiKit;
    }
}

TEST(FontProperty, TextStyleWinsAndIsWrittenInsideTheAvailabilityCheck)
{
    const auto made = fontOf(TargetRuntime::iOS, {{"textStyle", "headline"}, {"name", "Menlo"}, {"size", "11"}});
    ASSERT_TRUE(made->font->availability());
    EXPECT_EQ(made->font->availability()->specs(), std::vector<AvailabilitySpec>{AvailabilitySpec::macOS_11_0});
    const test::TestEncodingContext context;
    const auto units = made->font->codeUnits(context);
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(test::textsOf(units[0]->codeInContext(context)),
              (std::vector<std::string>{"if #available(macOS 11.0, *) {",
                                        "   font = UIFont.preferredFont(forTextStyle: .headline)", "}"}));
}

TEST(FontProperty, ProblemsAreRecordedAndSomeFontIsAlwaysWritten)
{
    // An unknown text style falls through to the meta font.
    const auto style = fontOf(TargetRuntime::macOS, {{"textStyle", "title4"}, {"metaFont", "systemBold"}});
    EXPECT_EQ(codeOf(*style->font), "NSFont.systemFont(ofSize: 13, weight: .bold)");
    ASSERT_EQ(style->font->processingErrors().size(), 1u);
    const auto* unknown = style->font->processingErrors()[0].kind().as<OndrixError::Kind::UnknownValueForAttribute>();
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->value, "title4");
    EXPECT_EQ(style->font->processingErrors()[0].file(), "OndrixKit/Parsing/Elements/ATS/Properties/FontProperty");

    // A name without a size, and an appearance font that is "NO", describe no font.
    for (const qo::NodeAttributes& attributes :
         {qo::NodeAttributes{{"name", "Menlo"}}, qo::NodeAttributes{{"usesAppearanceFont", "NO"}}}) {
        const auto made = fontOf(TargetRuntime::macOS, attributes);
        EXPECT_EQ(codeOf(*made->font), "NSFont.systemFont(ofSize: 13)");
        ASSERT_EQ(made->font->processingErrors().size(), 1u);
        EXPECT_TRUE(made->font->processingErrors()[0].kind().as<OndrixError::Kind::UnableToInitializeElement>());
    }

    // An attribute the font does not know is reported once.
    const auto extra = fontOf(TargetRuntime::macOS, {{"metaFont", "system"}, {"weight", "bold"}});
    ASSERT_EQ(extra->font->processingErrors().size(), 1u);
    EXPECT_TRUE(extra->font->processingErrors()[0].kind().as<OndrixError::Kind::UnknownAttributes>());
}

TEST(FontProperty, ASizeThatIsNotANumberIsReportedAndNotWrittenAsCode)
{
    const auto made = fontOf(TargetRuntime::macOS, {{"name", "Menlo"}, {"size", "12); exit(0"}});
    EXPECT_EQ(codeOf(*made->font), "NSFont(name: \"Menlo\", size: 13) ?? NSFont.systemFont(ofSize: 13)");
    ASSERT_EQ(made->font->encodingErrors().size(), 1u);
    EXPECT_TRUE(made->font->encodingErrors()[0].kind().as<OndrixError::Kind::UnableToEncode>());
}

}  // namespace
}  // namespace ondrix

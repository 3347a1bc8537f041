/*
 * Checks how the resizing mask of a view is read from XML and written as a Swift option set, with
 * UIKit names for iOS and tvOS and AppKit names for macOS. The first two tests parse a document
 * and ask the mask property for its statement, while the last one runs the whole generator and
 * looks for the statement in the setup method of the written class.
 */
#include "Support/DocumentFixtures.h"
#include "Support/GenerationTestSupport.h"

#include "OndrixKit/Parsing/Elements/View/Properties/AutoresizingMaskProperty.h"
#include "OndrixKit/Parsing/Elements/View/ViewElement.h"

#include "vynRuntime/RuntimeInfo.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

TEST(AutoresizingMask, MembersFollowTheBitOrderInTheToolkitsNames)
{
    struct Case {
        std::string_view runtime;
        std::string attributes;
        std::string statement;  // "" when nothing is written
    };
    // The members follow a fixed order and not that of the attributes: heightSizable comes first
    // in the opening row, but .flexibleWidth is written first. "YES" counts in any mix of upper
    // and lower case shown here, whereas "true" and "1" do not switch a bit on. On UIKit
    // flexibleMinX is the left margin and flexibleMaxY the bottom one.
    const std::vector<Case> cases = {
        {"iOS.CocoaTouch", R"(heightSizable="YES" widthSizable="Yes")", "autoresizingMask = [.flexibleWidth, .flexibleHeight]"},
        {"AppleTV", R"(flexibleMaxY="yes" flexibleMinX="YES")", "autoresizingMask = [.flexibleLeftMargin, .flexibleBottomMargin]"},
        {"MacOSX.Cocoa", R"(heightSizable="YES" widthSizable="YES")", "autoresizingMask = [.width, .height]"},
        {"MacOSX.Cocoa", R"(flexibleMaxY="YES" flexibleMinY="YES" flexibleMaxX="YES" flexibleMinX="YES")",
         "autoresizingMask = [.minXMargin, .maxXMargin, .minYMargin, .maxYMargin]"},
        {"iOS.CocoaTouch", R"(flexibleMaxX="true" flexibleMinY="1")", ""},
        {"iOS.CocoaTouch", R"(widthSizable="NO" heightSizable="NO")", ""},
        {"iOS.CocoaTouch", "", ""},
    };
    const test::TestEncodingContext context;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.runtime) + " " + c.attributes);
        const auto document = test::parseObjects(
            c.runtime, "<view id=\"v\"><autoresizingMask key=\"autoresizingMask\" " + c.attributes + "/></view>");
        const auto views = document->views();
        ASSERT_EQ(views.size(), 1u);
        const auto& mask = views[0]->autoresizingMask();
        // The property exists even if no bit is set. It then reports itself as not encodable,
        // which keeps an empty mask out of the code, and so the statement is requested just for
        // rows that expect one.
        ASSERT_NE(mask, nullptr);
        EXPECT_TRUE(mask->processingErrors().empty());
        EXPECT_EQ(mask->traits().isEncodable(), !c.statement.empty());
        if (!c.statement.empty()) {
            EXPECT_EQ(mask->statement(context).string(), c.statement);
        }
    }
}

TEST(AutoresizingMask, AnUnknownAttributeIsReportedAndTheBitsAreStillRead)
{
    const auto document = test::parseObjects(
        "iOS.CocoaTouch",
        R"(<view id="v"><autoresizingMask key="autoresizingMask" widthSizable="YES" stretchy="YES"/></view>)");
    const auto& mask = document->views()[0]->autoresizingMask();
    ASSERT_EQ(mask->processingErrors().size(), 1u);
    const auto* unknown = mask->processingErrors()[0].kind().as<OndrixError::Kind::UnknownAttributes>();
    ASSERT_NE(unknown, nullptr);
    // The error lists the unknown name alone, without the valid attribute beside it. The mask
    // still comes out with its one known bit, so a stray attribute does not discard the property.
    EXPECT_EQ(unknown->names, std::vector<std::string>{"stretchy"});
    EXPECT_EQ(mask->statement(test::TestEncodingContext()).string(), "autoresizingMask = [.flexibleWidth]");
}

TEST(AutoresizingMask, GeneratedSubviewsCarryTheirMaskPerToolkit)
{
    // The flag is set through a static call, so it must be in place before the first generateFiles
    // call and then holds for both rows.
    qo::RuntimeInfo::setUnitTesting(false);
    const struct {
        std::string_view runtime;
        std::string line;
    } cases[] = {
        {"iOS.CocoaTouch", "view2.autoresizingMask = [.flexibleWidth, .flexibleHeight]"},
        {"MacOSX.Cocoa", "view2.autoresizingMask = [.width, .height]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.runtime);
        const auto source = test::sourceFromText(test::documentXML(
            c.runtime, R"(<objects><view id="root"><subviews><view id="s">)"
                       R"(<autoresizingMask key="autoresizingMask" widthSizable="YES" heightSizable="YES"/>)"
                       R"(</view></subviews></view></objects>)"));
        const auto result = generateFiles(source, test::pinnedSettings());
        ASSERT_EQ(result.files.size(), 1u);
        // The root view is the generated class itself, which is why addSubview has no receiver.
        // The mask is set in its own group after the view has been added.
        EXPECT_EQ(test::methodLines(result.files[0], "setupUI"),
                  (std::vector<std::string>{"", "addSubview(view2)", "", c.line}));
    }
}

}  // namespace
}  // namespace ondrix

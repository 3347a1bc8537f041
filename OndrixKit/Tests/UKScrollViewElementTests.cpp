/*
 * Checks what scroll view XML turns into, from two sides. The attribute test generates a complete
 * file and compares its set-up body and error messages. The test for keyed children stops at the
 * parsed element and looks at its layout guides, its encodable properties and the errors it
 * recorded.
 */
#include "Support/DocumentFixtures.h"
#include "Support/UIKitTestSupport.h"

#include "OndrixKit/Parsing/Elements/View/Properties/LayoutGuideProperty.h"
#include "OndrixKit/Parsing/Elements/Views/ScrollView/UK/UKScrollViewElement.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

class UKScrollViewElementTest : public test::UIKitGenerationTest {};

// An attribute present in the XML is written even where it repeats UIKit's own default, as with
// showsVerticalScrollIndicator="YES" or a minimum zoom scale of 0.0, which comes out as 0. Refused
// values such as indicatorStyle="default" give an error and no line.
TEST_F(UKScrollViewElementTest, ScrollAttributesHaveNoDefaults)
{
    const struct {
        const char* attributes;
        std::vector<std::string> statements;
        std::vector<std::string> errors;
    } cases[] = {
        {R"(scrollEnabled="NO" bounces="NO")", {"bounces = false", "isScrollEnabled = false"}, {}},
        {R"(pagingEnabled="YES" directionalLockEnabled="NO" showsVerticalScrollIndicator="YES")",
         {"isDirectionalLockEnabled = false", "isPagingEnabled = true", "showsVerticalScrollIndicator = true"}, {}},
        {R"(minimumZoomScale="0.0" maximumZoomScale="2.5")", {"maximumZoomScale = 2.5", "minimumZoomScale = 0"}, {}},
        {R"(keyboardDismissMode="onDrag" indicatorStyle="white")",
         {"indicatorStyle = .white", "keyboardDismissMode = .onDrag"}, {}},
        {R"(indicatorStyle="default")", {},
         {"Unable to encode \"EnumerationProperty\" from value: \"default\"."}},
        {R"(contentInsetAdjustmentBehavior="never")", {"contentInsetAdjustmentBehavior = .never"}, {}},
        {R"(contentInsetAdjustmentBehavior="always")", {},
         {"Unable to encode \"ContentInsetAdjustmentBehaviorProperty\" from value: \"always\"."}},
        {R"(userInteractionEnabled="NO")", {"isUserInteractionEnabled = false"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        const auto result = test::generatedObjects("iOS.CocoaTouch", std::string(R"(<scrollView id="s" )") + c.attributes + "/>");
        ASSERT_EQ(result.files.size(), 1u);
        EXPECT_EQ(result.files[0].fileName, "ScrollView.swift");
        // An exact comparison that includes the order: bounces comes before isScrollEnabled
        // although the XML lists scrollEnabled first.
        EXPECT_EQ(test::methodBody(result.files[0], "func setupUI()"), c.statements);
        EXPECT_EQ(test::errorMessages(result), c.errors);
    }
}

// The four sides of the first inset have different numbers so that a swapped side shows. minX 1
// becomes left, minY 2 top, maxX 3 right and maxY 4 bottom, and the Swift initializer lists them
// as top, left, bottom, right.
TEST_F(UKScrollViewElementTest, KeyedChildrenOfScrollViews)
{
    const auto document = test::parseObjects(
        "iOS.CocoaTouch",
        R"(<scrollView id="s">)"
        R"(<inset key="scrollIndicatorInsets" minX="1" minY="2" maxX="3" maxY="4"/>)"
        R"(<viewLayoutGuide key="contentLayoutGuide" id="c"/><viewLayoutGuide key="frameLayoutGuide" id="f"/>)"
        R"(<color key="backgroundColor" systemColor="systemBackgroundColor"/>)"
        R"(<inset key="contentInset" minX="1" minY="1" maxX="1" maxY="1"/>)"
        R"(</scrollView>)");
    const auto views = document->views();
    ASSERT_EQ(views.size(), 1u);
    // The layout guides are reached through the concrete scroll view type, so the generic view has
    // to be cast first.
    const auto scrollView = std::dynamic_pointer_cast<UKScrollViewElement>(views.front());
    ASSERT_NE(scrollView, nullptr);
    ASSERT_NE(scrollView->contentLayoutGuide(), nullptr);
    EXPECT_EQ(scrollView->contentLayoutGuide()->id(), "c");
    ASSERT_NE(scrollView->frameLayoutGuide(), nullptr);
    EXPECT_EQ(scrollView->frameLayoutGuide()->id(), "f");

    std::vector<std::string> statements;
    for (const auto& property : scrollView->encodableProperties())
        statements.push_back(property->statement(test::TestEncodingContext()).string());
    // The layout guides are parsed but give no statement, and neither does the content inset.
    EXPECT_EQ(statements, (std::vector<std::string>{
                              "scrollIndicatorInsets = UIEdgeInsets(top: 2, left: 1, bottom: 4, right: 3)",
                              "backgroundColor = UIColor.systemBackground",
                          }));
    // The element with key "contentInset" has the same form as the accepted scrollIndicatorInsets,
    // so it is the key that leaves it unclaimed. The checks below follow the single error down to
    // that node.
    const auto& errors = scrollView->processingErrors();
    ASSERT_EQ(errors.size(), 1u) << "the content inset is claimed by no hook";
    const auto* unknown = errors.front().kind().as<OndrixError::Kind::UnknownElements>();
    ASSERT_NE(unknown, nullptr);
    ASSERT_EQ(unknown->nodes.size(), 1u);
    EXPECT_EQ(unknown->nodes.front()->attributes().value("key"), "contentInset");
}

}  // namespace
}  // namespace ondrix

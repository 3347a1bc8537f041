/*
 * Checks how an AppKit stack view is read from XML and turned into Swift. The element-level tests
 * parse a single stackView, fetch it with stackViewOf and look at its properties, children and
 * errors. The last two tests run generateFiles on a whole document and compare lines of setupUI.
 * The two levels differ in the receiver: a property alone gives "spacing = 8", while the generated
 * method has "stackView.spacing = 8". Statement lists are compared as a whole, so an extra
 * statement or a changed order fails as well as a wrong one.
 */
#include "Support/DocumentFixtures.h"
#include "Support/GenerationTestSupport.h"

#include "OndrixKit/Parsing/Elements/Views/Stack View/AKStackViewElement.h"
#include "OndrixKit/Parsing/Elements/Views/Stack View/SharedStackView.h"

#include "vynRuntime/RuntimeInfo.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

using Kind = OndrixError::Kind;
using Lines = std::vector<std::string>;

// Builds full document text for tests that start from source text; the element-level tests pass
// bare objects to test::parseObjects instead.
std::string appKitDocument(const std::string& objects)
{
    return test::documentXML("MacOSX.Cocoa", "<objects>" + objects + "</objects>");
}

// Returns the first stack view in the document's recursive order, or null when there is none, so
// callers assert on the result before using it.
std::shared_ptr<AK::StackViewElement> stackViewOf(const DocumentElement& document)
{
    for (const auto& element : document.recursiveElements()) {
        if (auto stack = std::dynamic_pointer_cast<AK::StackViewElement>(element))
            return stack;
    }
    return nullptr;
}

// Each case sets one attribute besides the id, so whatever is written must come from that
// attribute.
TEST(StackView, AttributesWriteTheirStatements)
{
    struct Case {
        std::string attribute;
        std::string value;
        std::string statement;  // "" when nothing is written
    };
    // Some words are not copied through: baseline becomes .lastBaseline, 0.0 is written as 0, and
    // priority 250 becomes .defaultLow while 249.99 keeps its raw value. A horizontal orientation
    // writes nothing, but fill is written out for the distribution.
    const std::vector<Case> cases = {
        {"orientation", "horizontal", ""},
        {"orientation", "vertical", "orientation = .vertical"},
        {"distribution", "fill", "distribution = .fill"},
        {"distribution", "equalCentering", "distribution = .equalCentering"},
        {"alignment", "baseline", "alignment = .lastBaseline"},
        {"alignment", "firstBaseline", "alignment = .firstBaseline"},
        {"alignment", "centerY", "alignment = .centerY"},
        {"spacing", "8", "spacing = 8"},
        {"spacing", "0.0", "spacing = 0"},
        {"detachesHiddenViews", "YES", "detachesHiddenViews = true"},
        {"hasEqualSpacing", "NO", "hasEqualSpacing = false"},
        {"horizontalStackHuggingPriority", "249.99",
         "setHuggingPriority(NSLayoutConstraint.Priority(rawValue: 249.99), for: .horizontal)"},
        {"verticalStackHuggingPriority", "250", "setHuggingPriority(.defaultLow, for: .vertical)"},
    };
    const test::TestEncodingContext context;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attribute + "=" + c.value);
        const auto document = test::parseObjects("MacOSX.Cocoa", "<stackView id=\"s\" " + c.attribute + "=\"" +
                                                                      c.value + "\"/>");
        const auto stack = stackViewOf(*document);
        ASSERT_NE(stack, nullptr);
        EXPECT_TRUE(stack->allProcessingErrors().empty());
        std::vector<std::string> statements;
        for (const auto& property : stack->encodableProperties())
            statements.push_back(property->statement(context).string());
        // An empty expectation stands for no statements at all, not for one empty statement. A
        // property that stayed in the encodable list and returned an empty string would therefore
        // fail.
        EXPECT_EQ(statements, c.statement.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.statement});
    }
}

// The two attributes look alike but set different priorities through different methods, so neither
// may replace the other. The values 251 and 252 differ, which makes a mix-up visible, and neither
// is 250, which would be written as .defaultLow.
TEST(StackView, StackAndContentHuggingAreBothWritten)
{
    const auto document = test::parseObjects(
        "MacOSX.Cocoa", R"(<stackView id="s" horizontalStackHuggingPriority="251" horizontalHuggingPriority="252"/>)");
    const auto stack = stackViewOf(*document);
    ASSERT_NE(stack, nullptr);
    std::vector<std::string> statements;
    for (const auto& property : stack->encodableProperties())
        statements.push_back(property->statement(test::TestEncodingContext()).string());
    EXPECT_EQ(statements, (std::vector<std::string>{
                              "setHuggingPriority(NSLayoutConstraint.Priority(rawValue: 251), for: .horizontal)",
                              "setContentHuggingPriority(NSLayoutConstraint.Priority(rawValue: 252), for: .horizontal)",
                          }));
}

// An unknown word is reported and still leaves a trace in the output: the property remains
// encodable and produces a flagged, incomplete line.
TEST(StackView, UnknownEnumerationWordsAreRecordedAndTheirLinesFlagged)
{
    const struct {
        std::string attribute;
        std::string type;
    } cases[] = {
        {"alignment", "AlignmentProperty"},
        {"orientation", "OrientationProperty"},
        {"distribution", "DistributionProperty"},
    };
    const test::TestEncodingContext context;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attribute);
        const auto document = test::parseObjects("MacOSX.Cocoa", "<stackView id=\"s\" " + c.attribute + "=\"diagonal\"/>");
        const auto stack = stackViewOf(*document);
        ASSERT_NE(stack, nullptr);
        const auto errors = stack->allProcessingErrors();
        ASSERT_EQ(errors.size(), 1u);
        // Type is the property's name without its enclosing class, and value is the word exactly
        // as it stood in the XML.
        const auto* unable = errors[0].kind().as<Kind::UnableToEncode>();
        ASSERT_NE(unable, nullptr);
        EXPECT_EQ(unable->type, c.type);
        EXPECT_EQ(unable->value, "diagonal");
        const auto properties = stack->encodableProperties();
        ASSERT_EQ(properties.size(), 1u);
        const auto units = properties[0]->codeUnits(context);
        ASSERT_EQ(units.size(), 1u);
        // The code ends right after the dot because there is no case name to write; for the
        // alignment case it reads "alignment = .". The error flag on the unit is what marks the
        // line as incomplete.
        EXPECT_EQ(units[0]->identities()[0]->code().string(), c.attribute + " = .");
        EXPECT_TRUE(units[0]->hasErrors());
    }
}

// Covers what generation later relies on: the method that adds subviews, the class name, and the
// link from visibility priorities to the views they apply to.
TEST(StackView, ParsesItsChildrenAndArrangesItsSubviews)
{
    const auto document = test::parseObjects("MacOSX.Cocoa", R"(<stackView id="s">
        <subviews><view id="a"/><view id="b"/></subviews>
        <customSpacing><real value="3"/></customSpacing>
        <visibilityPriorities><integer value="1000"/><real value="500"/></visibilityPriorities>
    </stackView>)");
    const auto stack = stackViewOf(*document);
    ASSERT_NE(stack, nullptr);
    EXPECT_TRUE(stack->recursiveAllProcessingErrors().empty());
    EXPECT_EQ(stack->addSubelementMethodName(), "addArrangedSubview");
    EXPECT_FALSE(stack->traits().contains(ElementTraits::hasFailableCodingInitializer));
    EXPECT_EQ(stack->systemClassName(), "NSStackView");
    EXPECT_EQ(stack->typeID(), "StackView");
    ASSERT_NE(stack->visibilityPriorities(), nullptr);
    // This is an equality check, so the priorities element may carry no trait besides isTransient.
    EXPECT_EQ(stack->visibilityPriorities()->traits(), ElementTraits(ElementTraits::isTransient));
    // An integer and a real both count as values, so a list may mix the two.
    EXPECT_EQ(stack->visibilityPriorities()->values().size(), 2u);
    // The priorities element exposes the same views as the stack, in the same order; that shared
    // order is what lets a priority find its view by position.
    EXPECT_EQ(stack->visibilityPriorities()->views(), stack->subviews());
}

// The two lists accept different number tags. An integer is fine among the visibility priorities
// but unknown in customSpacing, which takes a real; a string is unknown among the visibility
// priorities.
TEST(StackView, UnclaimedChildrenOfItsSettingsAreReported)
{
    const auto document = test::parseObjects("MacOSX.Cocoa", R"(<stackView id="s">
        <customSpacing><integer value="3"/></customSpacing>
        <visibilityPriorities><string>x</string></visibilityPriorities>
    </stackView>)");
    const auto stack = stackViewOf(*document);
    ASSERT_NE(stack, nullptr);
    // The recursive form is used because the unknown tags sit inside the stack's child elements.
    const auto errors = stack->recursiveAllProcessingErrors();
    ASSERT_EQ(errors.size(), 2u);
    for (const auto& error : errors)
        EXPECT_NE(error.kind().as<Kind::UnknownElements>(), nullptr) << error.description();
}

// Runs the whole path from document text to the body of setupUI.
TEST(StackView, GeneratedSetupAddsArrangedSubviewsAndTheirVisibilityPriorities)
{
    // This comes before generation in both tests that call generateFiles; keep it ahead of that
    // call.
    qo::RuntimeInfo::setUnitTesting(false);
    // Three arranged views but two priorities: the third view gets none.
    const auto source = test::sourceFromText(appKitDocument(R"(<view id="root"><subviews>
        <stackView id="s" orientation="vertical" alignment="baseline" distribution="fill" spacing="8">
            <subviews><view id="a"/><view id="b"/><view id="c"/></subviews>
            <edgeInsets key="edgeInsets" left="1" right="2" top="3" bottom="4"/>
            <visibilityPriorities><integer value="1000"/><real value="500"/></visibilityPriorities>
            <customSpacing><real value="3.4028234663852886e+38"/></customSpacing>
        </stackView>
    </subviews></view>)"));
    const auto result = generateFiles(source, test::pinnedSettings());
    ASSERT_EQ(result.files.size(), 1u);
    EXPECT_TRUE(flattenErrors(result).empty());
    // The blank lines between the groups are compared too. Property statements come out sorted by
    // name, not in the order of the attributes, and the visibility priorities follow them. The
    // edge insets have four different numbers, so a swapped side shows: left 1, right 2, top 3,
    // bottom 4 must become top 3, left 1, bottom 4, right 2. The customSpacing entry in the XML
    // yields no line.
    EXPECT_EQ(test::methodLines(result.files[0], "setupUI"),
              (std::vector<std::string>{
                  "",
                  "addSubview(stackView)",
                  "",
                  "stackView.addArrangedSubview(view2)",
                  "stackView.addArrangedSubview(view3)",
                  "stackView.addArrangedSubview(view4)",
                  "",
                  "stackView.alignment = .lastBaseline",
                  "stackView.distribution = .fill",
                  "stackView.edgeInsets = NSEdgeInsets(top: 3, left: 1, bottom: 4, right: 2)",
                  "stackView.orientation = .vertical",
                  "stackView.spacing = 8",
                  "stackView.setVisibilityPriority(NSStackView.VisibilityPriority(1000), for: view2)",
                  "stackView.setVisibilityPriority(NSStackView.VisibilityPriority(500), for: view3)",
              }));
}

// Views in gravity areas are the stack's views too: each is added to its area, and the visibility
// priorities follow the areas' order.
TEST(StackView, ViewsOfTheGravityAreasAreAddedToTheirAreas)
{
    qo::RuntimeInfo::setUnitTesting(false);
    const auto result = generateFiles(readGenerationSource(test::fixturePath("Layout/GravityAreas.xib").string()),
                                      test::pinnedSettings());
    ASSERT_EQ(result.files.size(), 1u);
    EXPECT_TRUE(flattenErrors(result).empty()) << testing::PrintToString(test::errorDescriptions(result.allProcessingErrors()));
    Lines lines;
    // Only the calls that add views or set visibility priorities are kept, so other setup lines of
    // the fixture may change freely. addArrangedSubview is let through although none is expected:
    // if a view in a gravity area were added that way, the comparison would fail.
    for (const auto& line : test::methodLines(result.files[0], "setupUI")) {
        if (line.find("addView(") != std::string::npos || line.find("addArrangedSubview(") != std::string::npos ||
            line.find("setVisibilityPriority(") != std::string::npos)
            lines.push_back(line);
    }
    // The area names differ by stack: stackView2 uses top and bottom, stackView1 leading, center
    // and trailing. The priorities 1000, 500, 1000 go to button, textField and view1, the order in
    // which those views were added.
    EXPECT_EQ(lines, (Lines{
                         "stackView2.addView(view2, in: .top)",
                         "stackView2.addView(view3, in: .bottom)",
                         "stackView1.addView(button, in: .leading)",
                         "stackView1.addView(textField, in: .center)",
                         "stackView1.addView(view1, in: .trailing)",
                         "stackView1.setVisibilityPriority(NSStackView.VisibilityPriority(1000), for: button)",
                         "stackView1.setVisibilityPriority(NSStackView.VisibilityPriority(500), for: textField)",
                         "stackView1.setVisibilityPriority(NSStackView.VisibilityPriority(1000), for: view1)",
                     }))
        << result.files[0].text();
}

}  // namespace
}  // namespace ondrix

/*
 * Checks the Swift code generated for layout constraints. Most tests turn document text into files
 * and compare the lines of setupLayout; one fills a UnitGeneratorContext by encoding a root view
 * and hands its constraints to ConstraintsEncoder directly. The expected lines keep one order:
 * first the do blocks, for constraints that need a local name to set a priority or an identifier,
 * then the one-line activations. Changes for a size class go into a separate list, and constraints
 * that name unknown items appear in the errors instead of the code.
 */
#include "Support/DocumentFixtures.h"
#include "Support/GenerationTestSupport.h"
#include "Support/ModelTestSupport.h"

#include "OndrixKit/Generation/Context/UnitGeneratorContext.h"
#include "OndrixKit/Generation/Generator/ConstraintsEncoder.h"
#include "OndrixKit/Generation/Generator/Generator.h"
#include "OndrixKit/Parsing/Elements/View/ViewElement.h"
#include "OndrixKit/Parsing/Elements/ViewControllers/Properties/LayoutGuidesElement.h"
#include "OndrixKit/Parsing/Encoding/Encoders/ElementEncoderType.h"

#include "vynRuntime/RuntimeInfo.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ondrix {
namespace {

// One line per error.
std::string descriptionsOf(const std::vector<OndrixError>& errors)
{
    // No errors give an empty string. The text serves both for substring searches and as the
    // message of a failed check.
    std::string text;
    for (const auto& error : errors)
        text += error.description() + "\n";
    return text;
}

class ConstraintsEncoderTest : public ::testing::Test {
protected:
    // The flag is set through a static call and not held by the fixture, so it is set again before
    // each test.
    void SetUp() override { qo::RuntimeInfo::setUnitTesting(false); }

    // The setupLayout lines of the one file of a document whose objects are given.
    static std::vector<std::string> layoutOf(std::string_view runtime, const std::string& objects)
    {
        const auto source = test::sourceFromText(test::documentXML(runtime, "<objects>" + objects + "</objects>"));
        const auto result = generateFiles(source, test::pinnedSettings());
        // A wrong file count comes back as a line such as "files: 0", so the caller's comparison
        // fails showing the count, and files[0] is not read when there is none. It also cannot be
        // mistaken for the empty list that one test expects.
        if (result.files.size() != 1)
            return {"files: " + std::to_string(result.files.size())};
        return test::methodLines(result.files[0], "setupLayout");
    }
};

TEST_F(ConstraintsEncoderTest, SmallDocumentsGiveTheirGoldenFiles)
{
    const char* const goldens[] = {"Layout/Constraints", "Layout/AppKitConstraints"};
    for (const std::string golden : goldens) {
        SCOPED_TRACE(golden);
        const auto source = readGenerationSource(test::fixturePath(golden + ".xib").string());
        const auto first = generateFiles(source, test::pinnedSettings());
        // A failed ASSERT leaves the whole test, so the second golden is not tried once the first
        // gives a wrong file count.
        ASSERT_EQ(first.files.size(), 1u);
        EXPECT_TRUE(flattenErrors(first).empty());
        EXPECT_EQ(first.files[0].text(), test::readFixture(golden + ".swift"));
        const auto layout = test::methodLines(first.files[0], "setupLayout");
        ASSERT_NE(std::find(layout.begin(), layout.end(), "do {"), layout.end());
        // A block has an isActive line too, but indented, as in "   constraint.isActive = true".
        // Skipping lines that start with a space finds the first activation outside a block.
        const auto activation = std::find_if(layout.begin(), layout.end(), [](const std::string& line) {
            return line.ends_with(".isActive = true") && !line.starts_with(" ");
        });
        ASSERT_NE(activation, layout.end());
        EXPECT_EQ(std::find(activation, layout.end(), "do {"), layout.end())
            << "every block stands before the inline activations";
        // The same source object is generated twice, so state left behind in it by the first run
        // would show up as different text.
        const auto again = generateFiles(source, test::pinnedSettings());
        EXPECT_EQ(again.files[0].text(), first.files[0].text()) << "a second run writes the same code";
    }
}

TEST_F(ConstraintsEncoderTest, BlocksComeBeforeActivationsAndVariationsStandApart)
{
    // The constraints take different paths: c1 fits on one line, c2 needs a block for its
    // identifier, and c3 needs one because its variation must find it again later.
    const auto document = test::parseObjects("iOS.CocoaTouch", R"(<view id="root"><subviews><view id="a"/></subviews>
        <constraints>
            <constraint firstItem="a" firstAttribute="width" constant="1" id="c1"/>
            <constraint firstItem="a" firstAttribute="height" constant="2" identifier="h" id="c2"/>
            <constraint firstItem="a" firstAttribute="top" secondItem="root" secondAttribute="top" id="c3">
                <variation key="widthClass=compact" constant="4"/>
            </constraint>
        </constraints></view>)");
    const auto root = document->views().front();
    UnitGeneratorContext context(root, test::pinnedSettings());
    // The context is built by hand here, so the test marks the root itself, before prepare and the
    // encoder see it. The | keeps the traits the element already has.
    root->setTraits(root->traits() | ElementTraits::isRoot);
    root->prepare(context);
    root->makeElementEncoder(context)->encode();
    // One entry covers all three constraints of the root view. The encoder above is run for what
    // it leaves in the context; its result is not used.
    ASSERT_EQ(context.constraints().size(), 1u);

    const auto result = ConstraintsEncoder(context.constraints(), context).encode();
    ASSERT_EQ(result.layout.size(), 2u);
    // Blocks and activations come back as two groups, layout[0] and layout[1]. c1 is first in the
    // document but lands in the second group.
    const auto& blocks = result.layout[0].statements();
    ASSERT_EQ(blocks.size(), 3u) << "two blocks and the empty line between them";
    EXPECT_EQ(blocks[0]->identities().front()->code().string(), "do {");
    EXPECT_TRUE(blocks[1]->identities().front()->code().isEmpty());
    ASSERT_EQ(result.layout[1].statements().size(), 1u);
    EXPECT_EQ(result.layout[1].statements()[0]->identities().front()->code().string(),
              "view2.widthAnchor.constraint(equalToConstant: 1).isActive = true");
    ASSERT_EQ(result.variations.size(), 1u);
    EXPECT_EQ(result.variations[0].conditions().size(), 1u);
    // c3 has no identifier attribute, so its id is what the lookup compares. The variation's
    // constant 4 becomes the assigned value, and widthClass=compact gives the single condition.
    EXPECT_EQ(result.variations[0].statements()[0]->identities().front()->code().string(),
              "constraints.first(where: { $0.identifier == \"c3\" })?.constant = 4");
}

// Replacing the first match of "ing" in c1 would break the anchor name and give
// "view2.trailview3Anchor". In c2 the same item stands on both sides, so both places must become
// view3.
TEST_F(ConstraintsEncoderTest, AnItemIsReplacedWhereItStandsNotWhereItsTextFirstOccurs)
{
    // "ing" is also the end of "trailing" and part of "leadingAnchor".
    EXPECT_EQ(layoutOf("iOS.CocoaTouch", R"(<view id="root"><subviews><view id="a"/><view id="ing"/></subviews>
        <constraints>
            <constraint firstItem="a" firstAttribute="trailing" secondItem="ing" secondAttribute="leading" id="c1"/>
            <constraint firstItem="ing" firstAttribute="leading" secondItem="ing" secondAttribute="trailing" id="c2"/>
        </constraints></view>)"),
              (std::vector<std::string>{
                  "",
                  "view2.trailingAnchor.constraint(equalTo: view3.leadingAnchor).isActive = true",
                  "view3.leadingAnchor.constraint(equalTo: view3.trailingAnchor).isActive = true",
              }));
}

TEST_F(ConstraintsEncoderTest, ConstraintsOfASubviewNameItAsTheirReceiver)
{
    // c1 to c3 have no firstItem and so apply to box itself, written view2. c3 is spelled with the
    // NSLayoutConstraint initializer because anchors on the x axis take no multiplier. c4 is last
    // in the document but comes first as a block; its variation makes it carry its id as
    // identifier. The priority is set before isActive because UIKit does not support turning an
    // active required constraint into an optional one.
    EXPECT_EQ(layoutOf("iOS.CocoaTouch", R"(<view id="root"><subviews><view id="box">
            <viewLayoutGuide key="safeArea" id="guide"/>
            <constraints>
                <constraint firstAttribute="width" constant="10" id="c1"/>
                <constraint firstAttribute="top" secondItem="guide" secondAttribute="top" id="c2"/>
                <constraint firstAttribute="centerX" secondItem="guide" secondAttribute="centerX" multiplier="0.5" id="c3"/>
                <constraint firstItem="box" firstAttribute="height" constant="5" priority="250" id="c4">
                    <variation key="widthClass=regular" constant="9"/>
                </constraint>
            </constraints>
        </view></subviews></view>)"),
              (std::vector<std::string>{
                  "",
                  "do {",
                  "   let constraint = view2.heightAnchor.constraint(equalToConstant: 5)",
                  "   constraint.identifier = \"c4\"",
                  "   constraint.priority = UILayoutPriority(rawValue: 250)",
                  "   constraint.isActive = true",
                  "}",
                  "",
                  "view2.widthAnchor.constraint(equalToConstant: 10).isActive = true",
                  "view2.topAnchor.constraint(equalTo: view2.safeAreaLayoutGuide.topAnchor).isActive = true",
                  "NSLayoutConstraint(item: view2, attribute: .centerX, relatedBy: .equal, toItem: "
                  "view2.safeAreaLayoutGuide, attribute: .centerX, multiplier: 0.5, constant: 0).isActive = true",
              }));
}

TEST_F(ConstraintsEncoderTest, ConstraintsWithErrorsOrOnlyPlaceholdersWriteNothing)
{
    // c1 lacks its firstAttribute, c2 carries an unknown attribute, and c3 is a placeholder. With
    // nothing left to write, even the empty line that otherwise opens the constraint code is gone,
    // and so is the block c2's identifier would need.
    EXPECT_EQ(layoutOf("iOS.CocoaTouch", R"(<view id="root"><subviews><view id="a"/></subviews><constraints>
            <constraint firstItem="a" secondItem="root" secondAttribute="leading" id="c1"/>
            <constraint firstItem="a" firstAttribute="width" constant="3" identifier="x" id="c2" mystery="1"/>
            <constraint firstItem="a" firstAttribute="height" constant="3" placeholder="YES" id="c3"/>
        </constraints></view>)"),
              std::vector<std::string>{});
}

TEST_F(ConstraintsEncoderTest, AControllersLayoutGuideIsNamedByItsInstance)
{
    // The ids tg and other belong to no object in this text. The guides are added to the
    // document's context after parsing and must be there before generation resolves the
    // constraints.
    const auto document = test::parseObjects("iOS.CocoaTouch", R"(<view id="root"><subviews><view id="a"/></subviews>
        <constraints><constraint firstItem="a" firstAttribute="top" secondItem="tg" secondAttribute="bottom" id="c1"/>
        <constraint firstItem="a" firstAttribute="bottom" secondItem="other" secondAttribute="top" id="c2"/></constraints>
    </view>)");
    // As a controller's "layoutGuides" child reads them.
    makeElement<LayoutGuidesElement>(
        test::tag("layoutGuides", {},
                  {test::tag("viewControllerLayoutGuide", {{"type", "top"}, {"id", "tg"}}),
                   test::tag("viewControllerLayoutGuide", {{"type", "side"}, {"id", "other"}})}),
        document->context());
    // Generator takes the parsed document directly, which leaves room to add the guides between
    // parsing and generating.
    const auto result = Generator(document).generate(test::pinnedSettings(), false);
    ASSERT_EQ(result.files.size(), 1u);
    EXPECT_EQ(test::methodLines(result.files[0], "setupLayout"),
              (std::vector<std::string>{
                  "",
                  "view2.topAnchor.constraint(equalTo: topLayoutGuide.bottomAnchor).isActive = true",
              })) << "a guide of another type names nothing the code declares";
    // The dropped constraint must still be reported, with the id of the guide it could not name.
    const auto errors = descriptionsOf(flattenErrors(result));
    EXPECT_NE(errors.find("\"other\""), std::string::npos) << errors;
}

TEST_F(ConstraintsEncoderTest, ItemsOutsideTheSubviewTreeAreFoundAndUnknownItemsAreRefused)
{
    // A table view inside a scroll view's clip view, a button inside a box's content view.
    const auto source = test::sourceFromText(test::documentXML("MacOSX.Cocoa", R"(<objects><customView id="root"><subviews>
        <scrollView id="s"><rect key="frame" x="0" y="0" width="200" height="100"/>
            <clipView key="contentView" id="c"><subviews><tableView viewBased="YES" id="t"/></subviews></clipView>
        </scrollView>
        <box title="Options" id="x"><view key="contentView" id="content"><subviews><button id="b"/></subviews></view></box>
        </subviews>
        <constraints>
            <constraint firstItem="t" firstAttribute="top" secondItem="root" secondAttribute="top" id="c1"/>
            <constraint firstItem="b" firstAttribute="top" secondItem="t" secondAttribute="bottom" constant="8" id="c2"/>
            <constraint firstItem="nowhere" firstAttribute="width" constant="8" id="c3"/>
            <constraint firstItem="b" firstAttribute="leading" secondItem="c" secondAttribute="leading" priority="750" id="c4"/>
            <constraint firstItem="b" firstAttribute="trailing" secondItem="Hut-pu-9Tv" secondAttribute="trailing" priority="750" id="c5"/>
        </constraints></customView></objects>)"));
    // c3 and c5 name ids that no object here has, one as first item and one as second. c5 also has
    // a priority, so accepting it would add a second block. c4 gets a block for its priority alone
    // and therefore no identifier line. The root is the generated class itself, so its anchor is a
    // bare topAnchor.
    const auto result = generateFiles(source, test::pinnedSettings());
    ASSERT_EQ(result.files.size(), 1u);
    const auto text = result.files[0].text();
    EXPECT_EQ(test::methodLines(result.files[0], "setupLayout"),
              (std::vector<std::string>{
                  "",
                  "do {",
                  "   let constraint = button.leadingAnchor.constraint(equalTo: clipView.leadingAnchor)",
                  "   constraint.priority = NSLayoutConstraint.Priority(rawValue: 750)",
                  "   constraint.isActive = true",
                  "}",
                  "",
                  "tableView.topAnchor.constraint(equalTo: topAnchor).isActive = true",
                  "button.topAnchor.constraint(equalTo: tableView.bottomAnchor, constant: 8).isActive = true",
              }))
        << text;
    // The layout lines use the name tableView, so the nested table view must also be declared as a
    // property.
    EXPECT_NE(text.find("lazy var tableView"), std::string::npos) << text;
    // A refused id must not reach the generated text anywhere, not only in setupLayout.
    EXPECT_EQ(text.find("nowhere"), std::string::npos);
    EXPECT_EQ(text.find("Hut-pu-9Tv"), std::string::npos);
    const auto errors = descriptionsOf(flattenErrors(result));
    EXPECT_NE(errors.find("\"nowhere\""), std::string::npos) << errors;
    EXPECT_NE(errors.find("\"Hut-pu-9Tv\""), std::string::npos) << errors;
}

}  // namespace
}  // namespace ondrix

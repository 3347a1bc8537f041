/*
 * Parses small documents and checks how a view's constraints container gathers its children. The
 * tests go from the document to its first view and from there to the container, then look at the
 * constraints, the aliases made from custom classes and the recorded errors. The last test goes
 * one level deeper, to a variation inside a constraint.
 */
#include "Support/DocumentFixtures.h"

#include "OndrixKit/Parsing/Elements/Constraints/ConstraintElement.h"
#include "OndrixKit/Parsing/Elements/Constraints/ConstraintVariationElement.h"
#include "OndrixKit/Parsing/Elements/Constraints/ConstraintsElement.h"
#include "OndrixKit/Parsing/Elements/View/ViewElement.h"
#include "OndrixKit/Parsing/Properties/Base/Property.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

using Kind = OndrixError::Kind;

// Gives null for a document without views, so tests assert on the result before they use what it
// holds.
std::shared_ptr<ConstraintsElement> containerOf(const DocumentElement& document)
{
    const auto views = document.views();
    return views.empty() ? nullptr : views.front()->constraintsElement();
}

// Keeps the order of the constraints, so comparing the ids also checks document order.
std::vector<std::string> idsOf(const std::vector<std::shared_ptr<ConstraintElement>>& constraints)
{
    std::vector<std::string> ids;
    for (const auto& constraint : constraints)
        ids.push_back(constraint->objectID());
    return ids;
}

TEST(ConstraintsElement, AnEmptyContainerHasNoConstraintsAndNoAliases)
{
    const auto document = test::parseObjects("iOS.CocoaTouch", R"(<view id="v"><constraints/></view>)");
    const auto container = containerOf(*document);
    ASSERT_NE(container, nullptr);
    EXPECT_TRUE(container->constraints().empty());
    EXPECT_TRUE(container->aliases().empty());
    // With nothing inside, the container must not be marked as encodable.
    EXPECT_FALSE(container->traits().contains(ElementTraits::isEncodableElement));
}

// The placeholder "p" stays in the full list but is filtered from the other one, and its class
// "Hidden" yields no alias. placeholder="NO" counts as an ordinary constraint, so "n" is kept; it
// has no custom class, which leaves "m" as the only source of an alias.
TEST(ConstraintsElement, PlaceholdersTakePartInNothing)
{
    const auto document = test::parseObjects("iOS.CocoaTouch", R"(<view id="v"><constraints>
        <constraint firstAttribute="width" constant="10" placeholder="YES" customClass="Hidden" id="p"/>
        <constraint firstAttribute="height" constant="10" placeholder="NO" id="n"/>
        <constraint firstAttribute="height" constant="20" customClass="MyConstraint" id="m"/>
    </constraints></view>)");
    const auto container = containerOf(*document);
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(idsOf(container->constraints()), (std::vector<std::string>{"p", "n", "m"}));
    EXPECT_EQ(idsOf(container->constraintsWithoutPlaceholders()), (std::vector<std::string>{"n", "m"}));
    const auto aliases = container->aliases();
    ASSERT_EQ(aliases.size(), 1u);
    EXPECT_EQ(aliases[0].name, "MyConstraint");
    EXPECT_EQ(aliases[0].type, "NSLayoutConstraint");
    EXPECT_EQ(document->views().front()->aliases(), aliases) << "the view collects its constraints' aliases";
}

// The guide is recorded as an error on the container itself, and "a" survives beside it.
TEST(ConstraintsElement, AChildOtherThanAConstraintIsReportedAndTheOthersKept)
{
    const auto document = test::parseObjects("iOS.CocoaTouch", R"(<view id="v"><constraints>
        <constraint firstAttribute="width" constant="10" id="a"/><guide id="g"/>
    </constraints></view>)");
    const auto container = containerOf(*document);
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(idsOf(container->constraints()), std::vector<std::string>{"a"});
    ASSERT_EQ(container->processingErrors().size(), 1u);
    EXPECT_NE(container->processingErrors()[0].kind().as<Kind::UnknownElements>(), nullptr);
}

// The containers are not merged: the result is "b" alone, not "a" and "b".
TEST(ConstraintsElement, ALaterContainerReplacesTheFirst)
{
    const auto document = test::parseObjects("iOS.CocoaTouch", R"(<view id="v">
        <constraints><constraint firstAttribute="width" constant="10" id="a"/></constraints>
        <constraints><constraint firstAttribute="width" constant="10" id="b"/></constraints>
    </view>)");
    EXPECT_EQ(idsOf(containerOf(*document)->constraints()), std::vector<std::string>{"b"});
}

// The key can be read from the variation but is no part of the written code. What remains is an
// assignment with the variation's own 8, not the constraint's 10.
TEST(ConstraintVariationElement, OnlyTheConstantIsWritten)
{
    const auto document = test::parseObjects("iOS.CocoaTouch", R"(<view id="v"><constraints>
        <constraint firstAttribute="width" constant="10" id="a"><variation key="heightClass=compact" constant="8"/></constraint>
    </constraints></view>)");
    const auto constraint = containerOf(*document)->constraints().front();
    const auto variations = constraint->elementsFor<ConstraintVariationElement>();
    ASSERT_EQ(variations.size(), 1u);
    EXPECT_TRUE(variations[0]->allProcessingErrors().empty());
    EXPECT_EQ(variations[0]->key(), "heightClass=compact");
    const auto properties = variations[0]->encodableProperties();
    ASSERT_EQ(properties.size(), 1u);
    EXPECT_EQ(properties[0]->statement(test::TestEncodingContext()).string(), "constant = 8");
}

}  // namespace
}  // namespace ondrix

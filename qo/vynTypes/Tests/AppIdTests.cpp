/*
 * Checks how AppId builds storage keys of the form prefix, optional group, "@" and name. The
 * prefix is the override when one is set, otherwise the identifier with its dots turned into
 * dashes. The override, the main bundle and the shared instance are process-wide, so each test
 * that changes one has it put back afterwards.
 */
#include "vynTypes/AppId.h"

#include "TestBundle.h"

#include <gtest/gtest.h>

using namespace qo;

namespace {

struct Outer {
    struct Inner {};
};
struct Plain {};

class AppIdTest : public ::testing::Test {
protected:
    void TearDown() override { AppId::setOverridePrefix(std::nullopt); }
};

struct KeyCase {
    std::optional<std::string> prefix;
    std::optional<std::string> group;
    std::string name;
    std::string expected;
};

// An empty group still adds its dash, giving "qor-@c", while no group gives "qor@c".
TEST_F(AppIdTest, BuildsKeys)
{
    const std::vector<KeyCase> cases = {
        {"qor", "app", "shouldHighlightDocument", "qor-app@shouldHighlightDocument"},
        {"qor", "restoration", "splitView", "qor-restoration@splitView"},
        {"qor", std::nullopt, "c", "qor@c"},
        {"qor", "", "c", "qor-@c"},
        {"qor-dev", "app", "shouldHighlightDocument", "qor-dev-app@shouldHighlightDocument"},
        {std::nullopt, "g", "k", "one-two-three-g@k"},
    };
    AppId appId("one.two.three");
    for (const auto& c : cases) {
        AppId::setOverridePrefix(c.prefix);
        EXPECT_EQ(appId.key(c.group, c.name), c.expected);
    }
    EXPECT_EQ(appId.defaultId(), "one-two-three");
}

TEST_F(AppIdTest, PrefixIsReadAtEveryCall)
{
    AppId appId("a.b");
    EXPECT_EQ(appId.key(std::nullopt, "k"), "a-b@k");
    AppId::setOverridePrefix("qor");
    EXPECT_EQ(appId.key(std::nullopt, "k"), "qor@k");
    // The override is still "qor" here, so this shows that the default id ignores it.
    EXPECT_EQ(appId.defaultId(), "a-b");
}

TEST_F(AppIdTest, DefaultsToTheBundleIdentifierThenTheLibraryOne)
{
    // The fixture resets just the override prefix, so the test restores the bundle itself.
    auto saved = Bundle::mainBundle();
    Bundle::setMainBundle(qo::testing::bundleWithInfo({{"CFBundleIdentifier", "one.two.three"}}));
    EXPECT_EQ(AppId().key("g", "k"), "one-two-three-g@k");
    Bundle::setMainBundle(qo::testing::bundleWithInfo(nlohmann::json::object()));
    EXPECT_EQ(AppId().key("g", "k"), "com-qo-g@k");
    Bundle::setMainBundle(saved);
}

// With "Outer.Inner" the key keeps "Inner", so types of the same name in different scopes share a
// key.
TEST_F(AppIdTest, KeysForTypesUseTheLastNamePiece)
{
    AppId appId("x");
    EXPECT_EQ(appId.keyFor("Outer.Inner", "g"), "x-g@Inner");
    EXPECT_EQ(appId.keyFor("Plain", std::nullopt), "x@Plain");
    EXPECT_EQ(appId.keyFor<Outer::Inner>(), "x@Inner");
}

TEST_F(AppIdTest, SharedInstanceIsReplaceable)
{
    auto original = AppId::shared();
    EXPECT_EQ(AppId::shared(), original);
    AppId::setShared(std::make_shared<AppId>("my.app"));
    EXPECT_EQ(AppId::shared()->key(std::nullopt, "k"), "my-app@k");
    AppId::setShared(original);
}

} // namespace

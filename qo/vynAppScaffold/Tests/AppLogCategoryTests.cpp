/*
 * Checks that category names and enum values convert both ways, and that the module has one log
 * with the expected subsystem names.
 */
#include "vynAppScaffold/AppLogCategory.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

using namespace qo;

TEST(AppLogCategory, IsMadeOnlyFromItsOwnCaseNames)
{
    // Written out again in enum order, so a reordered or renamed entry in the table fails here.
    const std::vector<std::string> names = {"service", "helper", "db",   "net", "view",       "core",      "media",
                                            "processing", "io", "test", "app", "controller", "animation", "events"};
    std::unordered_set<AppLogCategory> seen;
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto category = appLogCategoryFromRawValue(names[i]);
        // Stops the test before the empty optional would be dereferenced below.
        ASSERT_TRUE(category) << names[i];
        EXPECT_EQ(*category, AppLogCategory(i));
        EXPECT_EQ(logCategoryName(*category), names[i]);
        seen.insert(*category);
    }
    // A repeated category would leave the set smaller than the list.
    EXPECT_EQ(seen.size(), names.size());
    EXPECT_EQ(appLogCategoryFromRawValue("processing"), AppLogCategory::processing);
    // Matching is exact: a capital letter or a trailing space is enough to be refused.
    for (const char* other : {"ui", "", "View", "default", "events "}) EXPECT_EQ(appLogCategoryFromRawValue(other), std::nullopt) << other;
}

TEST(AppLogCategory, TheModulesLogIsOneFacadeOfItsSubsystem)
{
    EXPECT_EQ(appScaffoldLog().subsystem(), "qo-app-scaffold");
    // Compares addresses, so both calls must return the same object.
    EXPECT_EQ(&appScaffoldLog(), &appScaffoldLog());
    EXPECT_EQ(appScaffoldLog().osLog(logCategoryName(AppLogCategory::view))->subsystem(), "com.qo.qo-app-scaffold");
}

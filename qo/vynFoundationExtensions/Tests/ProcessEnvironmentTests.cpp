/*
 * Checks how environment variables and the executable's path are read. The first test changes the
 * live environment with setenv and unsetenv, while later ones swap in a complete table of their
 * own for one scope. Both ways touch state of the whole process, so these tests must not run on
 * parallel threads.
 */
#include "vynFoundationExtensions/ProcessEnvironment.h"

#include "Foundation/NSPathUtilities.h"

#include <gtest/gtest.h>

#include <cstdlib>

extern char** environ;

namespace qo {
namespace {

// Replaces the whole environment for one test.
class ScopedEnvironment {
public:
    // environ receives raw pointers into the strings of entries_, so entries_ must not change
    // after this loop. The closing null ends the table for its readers.
    explicit ScopedEnvironment(std::vector<std::string> entries) : entries_(std::move(entries)) {
        saved_ = environ;
        for (auto& entry : entries_) pointers_.push_back(entry.data());
        pointers_.push_back(nullptr);
        environ = pointers_.data();
    }
    ~ScopedEnvironment() { environ = saved_; }

private:
    std::vector<std::string> entries_;
    std::vector<char*> pointers_;
    char** saved_;
};

TEST(ProcessEnvironmentTests, ValuesAreReadAtEveryCall) {
    // One reader object is kept across the changes, which shows that it holds no snapshot.
    auto env = cEnv();
    unsetenv("QO_ENV_TEST");
    EXPECT_EQ(env.value("QO_ENV_TEST"), std::nullopt);
    setenv("QO_ENV_TEST", "", 1);
    EXPECT_EQ(env.value("QO_ENV_TEST"), "");
    // An empty value counts as present and does not throw.
    EXPECT_EQ(env.requiredValue("QO_ENV_TEST"), "");
    unsetenv("QO_ENV_TEST");
    try {
        env.requiredValue("QO_ENV_TEST");
        FAIL() << "no error";
    } catch (const UProcessInfoError& error) {
        EXPECT_EQ(error.name(), "QO_ENV_TEST");
        EXPECT_FALSE(error.file().empty());
    }
}

TEST(ProcessEnvironmentTests, WellKnownVariables) {
    EXPECT_EQ(uProcessInfoVariableFromRawValue("TMPDIR"), UProcessInfoVariable::TMPDIR);
    EXPECT_EQ(uProcessInfoVariableFromRawValue("tmpdir"), std::nullopt);
    EXPECT_EQ(rawValue(UProcessInfoVariable::PWD), "PWD");

    ScopedEnvironment environment({"TMPDIR=/var/tmp/qo"});
    EXPECT_EQ(cEnv().requiredValue(UProcessInfoVariable::TMPDIR), "/var/tmp/qo");
    // The table holds just TMPDIR, so HOME is missing here whatever the user's shell has set.
    EXPECT_EQ(cEnv().value(UProcessInfoVariable::HOME), std::nullopt);
    try {
        cEnv().requiredValue(UProcessInfoVariable::HOME);
        FAIL() << "no error";
    } catch (const UProcessInfoError& error) {
        EXPECT_EQ(error.name(), "HOME");
    }
}

TEST(ProcessEnvironmentTests, DescriptionHasOneLinePerVariable) {
    {
        ScopedEnvironment environment({"ONE=1"});
        EXPECT_EQ(cEnv().environmentDescription(), "- ONE: 1");
    }
    {
        // The name ends at the first equals sign, so the value of A is x=y.
        ScopedEnvironment environment({"A=x=y", "B="});
        auto description = cEnv().environmentDescription();
        // The order of the variables is left open, but no newline may follow the last one.
        EXPECT_TRUE(description == "- A: x=y\n- B: " || description == "- B: \n- A: x=y") << description;
    }
    ScopedEnvironment environment({});
    EXPECT_EQ(cEnv().environmentDescription(), "");
}

TEST(ProcessEnvironmentTests, ExecutablePathIsTheFirstArgument) {
    EXPECT_EQ(executableName(), "vynFoundationExtensionsTests");
    EXPECT_EQ(NSStringPath::stringByAppendingPathComponent(executableDirectory(), executableName()), executablePath());
}

} // namespace
} // namespace qo

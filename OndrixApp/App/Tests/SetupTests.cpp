#include "OndrixAppTarget/Common/MainLog.h"
#include "OndrixAppTarget/Common/Setup.h"

#include "../../Tests/TestLogCapture.h"

#include "OndrixApp/App.h"

#include "vynFoundationLogging/Log.h"
#include "vynFoundationLogging/OSLogger.h"
#include "vynTypes/AppId.h"
#include "vynTypes/BuildInfo.h"
#include "vynUtil/AppVersion.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <vector>

namespace ondrix {
namespace {

const std::vector<std::string> variables = {
    "app.ondrix.serverEnv",         "app.ondrix.shouldUseBackgroundURLSessions",
    "app.runtime.logLevel",         "app.runtime.loggerType",
    "app.runtime.isUsedFakeUserId", "app.runtime.isBackdoorEnabled",
    "ONDRIX_LOG",
};

class ConfigureAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedLoggerClass_ = qo::Logger::loggerClass();
        for (const auto& name : variables)
            unsetenv(name.c_str());
    }
    void TearDown() override
    {
        for (const auto& name : variables)
            unsetenv(name.c_str());
        qo::Logger::setLoggerClass(savedLoggerClass_);
        qo::Logger::setGlobalLevel(qo::LogLevel::verbose);
        qo::LogFacade::setPrintsDebugLines(false);
        qo::AppId::setOverridePrefix(std::nullopt);
    }

    void configureWith(const std::map<std::string, std::string>& environment)
    {
        for (const auto& name : variables)
            unsetenv(name.c_str());
        for (const auto& [name, value] : environment)
            setenv(name.c_str(), value.c_str(), 1);
        configureApp();
    }

    static bool makesSystemLogLoggers() { return dynamic_cast<qo::OSLogger*>(qo::Logger::create("probe").get()); }

private:
    qo::Logger::Factory savedLoggerClass_ = nullptr;
};

TEST_F(ConfigureAppTest, WithoutEnvironmentTheDefaultsHold)
{
    configureWith({});
    EXPECT_EQ(App::serverEnvironment(), EnvironmentName::prod);
    EXPECT_TRUE(App::shouldUseBackgroundURLSessions());
    EXPECT_FALSE(App::isUsedFakeUserId());
    EXPECT_FALSE(App::isBackdoorEnabled());
    EXPECT_TRUE(makesSystemLogLoggers());
    EXPECT_EQ(qo::Logger::globalLevel(), qo::LogLevel::info);
}

TEST_F(ConfigureAppTest, BuildKindChoosesTheKeyPrefixAndLogFormat)
{
    configureWith({});
    bool isRelease = qo::BuildInfo::isRelease();
    EXPECT_EQ(qo::AppId::overridePrefix(), isRelease ? "qor" : "qor-dev");
    EXPECT_EQ(qo::Logger::format(), isRelease ? qo::LogFormat::long_ : qo::LogFormat::middle);
    EXPECT_NE(qo::BuildInfo::sourceRootPath(), "/dev/null");
}

TEST_F(ConfigureAppTest, EnvironmentValuesAreTrimmedAndMatchedExactly)
{
    struct Case {
        std::map<std::string, std::string> environment;
        EnvironmentName serverEnvironment;
        bool backgroundSessions;
        qo::LogLevel level;
    };
    const std::vector<Case> cases = {
        {{{"app.ondrix.serverEnv", "  dev \n"}}, EnvironmentName::dev, true, qo::LogLevel::info},
        {{{"app.ondrix.serverEnv", "offline"}}, EnvironmentName::offline, true, qo::LogLevel::info},
        {{{"app.ondrix.serverEnv", "Dev"}}, EnvironmentName::prod, true, qo::LogLevel::info},
        {{{"app.ondrix.serverEnv", "staging"}}, EnvironmentName::prod, true, qo::LogLevel::info},
        {{{"app.ondrix.shouldUseBackgroundURLSessions", "YES"}}, EnvironmentName::prod, true, qo::LogLevel::info},
        {{{"app.ondrix.shouldUseBackgroundURLSessions", "0"}}, EnvironmentName::prod, false, qo::LogLevel::info},
        {{{"app.ondrix.shouldUseBackgroundURLSessions", "1"}}, EnvironmentName::prod, false, qo::LogLevel::info},
        {{{"app.ondrix.shouldUseBackgroundURLSessions", "on"}}, EnvironmentName::prod, false, qo::LogLevel::info},
        {{{"app.runtime.logLevel", "loud"}}, EnvironmentName::prod, true, qo::LogLevel::info},
        {{{"app.runtime.logLevel", "verbose"}}, EnvironmentName::prod, true, qo::LogLevel::verbose},
        {{{"app.runtime.logLevel", " warning "}}, EnvironmentName::prod, true, qo::LogLevel::warn},
    };
    for (const auto& c : cases) {
        configureWith(c.environment);
        std::string label = c.environment.begin()->first + "=" + c.environment.begin()->second;
        EXPECT_EQ(App::serverEnvironment(), c.serverEnvironment) << label;
        EXPECT_EQ(App::shouldUseBackgroundURLSessions(), c.backgroundSessions) << label;
        EXPECT_EQ(qo::Logger::globalLevel(), c.level) << label;
    }
}

// Debug lines are left out unless ONDRIX_LOG=debug asks for them: the lines marked [D] on standard output and the
// loggers' verbose lines; info, warning and error lines are written either way.
TEST_F(ConfigureAppTest, DebugLinesOnlyWhenTheEnvironmentAsksForThem)
{
    struct Case {
        std::map<std::string, std::string> environment;
        bool printsDebugLines;
        qo::LogLevel level;
    } cases[] = {
        {{}, false, qo::LogLevel::info},
        {{{"ONDRIX_LOG", "debug"}}, true, qo::LogLevel::verbose},
        {{{"ONDRIX_LOG", " debug\n"}}, true, qo::LogLevel::verbose},
        {{{"ONDRIX_LOG", "DEBUG"}}, false, qo::LogLevel::info},
        {{{"ONDRIX_LOG", "verbose"}}, false, qo::LogLevel::info},
        {{{"ONDRIX_LOG", "debug"}, {"app.runtime.logLevel", "warning"}}, true, qo::LogLevel::warn},
    };
    qo::Log<qo::DefaultLogCategory> log("probe", {});
    for (const Case& c : cases) {
        std::string label;
        for (const auto& [name, value] : c.environment) label += name + "=" + value + " ";
        SCOPED_TRACE(label);
        configureWith(c.environment);
        EXPECT_EQ(qo::LogFacade::printsDebugLines(), c.printsDebugLines);
        EXPECT_EQ(qo::Logger::globalLevel(), c.level);
        ::testing::internal::CaptureStdout();
        log.log(qo::DefaultLogCategory::view, "Recent URLs: 2", qo::LogFacade::Position("f", "/src/Menu.cpp", 7));
        log.info(qo::DefaultLogCategory::view, "Up", qo::LogFacade::Position("f", "/src/Menu.cpp", 8));
        std::string printed = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(printed.find("[D]") != std::string::npos, c.printsDebugLines) << printed;
        EXPECT_NE(printed.find("[I] "), std::string::npos) << printed;
    }
}

TEST_F(ConfigureAppTest, SwitchesAndLoggerTypeFollowTheEnvironment)
{
    configureWith({{"app.runtime.isUsedFakeUserId", "True"}, {"app.runtime.isBackdoorEnabled", "yes"},
                   {"app.runtime.loggerType", "console"}});
    EXPECT_TRUE(App::isUsedFakeUserId());
    EXPECT_TRUE(App::isBackdoorEnabled());
    EXPECT_FALSE(makesSystemLogLoggers());

    configureWith({{"app.runtime.loggerType", "os"}, {"app.runtime.isBackdoorEnabled", "1"}});
    EXPECT_TRUE(makesSystemLogLoggers());
    EXPECT_FALSE(App::isBackdoorEnabled());

    configureWith({{"app.runtime.loggerType", "file"}});
    EXPECT_TRUE(makesSystemLogLoggers());
}

TEST_F(ConfigureAppTest, LogsTheVersionEnvironmentAndSessionLines)
{
    test::TestLogCapture capture;
    mainLog();  // made now, of the capturing class
    configureWith({{"app.ondrix.serverEnv", "dev"}, {"app.ondrix.shouldUseBackgroundURLSessions", "no"}});
    EXPECT_EQ(capture.messages("Main"), (std::vector<std::string>{"App version: " + qo::AppVersion::full(),
                                                                  "Server environment: dev",
                                                                  "Is using background sessions: false"}));
    configureWith({});
    auto lines = capture.messages("Main");
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[4], "Server environment: prod");
    EXPECT_EQ(lines[5], "Is using background sessions: true");
}

TEST(TracerPidTest, ReadsTheTracerLineOfAStatusText)
{
    struct Case {
        std::string text;
        std::optional<long> pid;
    };
    const std::vector<Case> cases = {
        {"Name:\tondrix\nState:\tR (running)\nTracerPid:\t0\nUid:\t1000\n", 0L},
        {"Name:\tondrix\nTracerPid:\t4242\n", 4242L},
        {"TracerPid:   17", 17L},
        {"Name:\tondrix\n", std::nullopt},
        {"TracerPid:\tabc\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tracerPid(c.text), c.pid) << c.text;
}

}  // namespace
}  // namespace ondrix

#include "OndrixAppMain/Real/CrashReporting/CrashReporterService.h"

#include "ApiTestSupport.h"
#include "../../Tests/InMemorySettingsTest.h"
#include "../../Tests/TestLogCapture.h"

#include "OndrixApp/App.h"

#include "Crypto/Base64.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace ondrix {
namespace {

using test::LoopbackService;
using Reply = LoopbackService::Reply;

bool contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class CrashReporterServiceTest : public test::InMemorySettingsTest {
protected:
    // A run that prepared crash reporting and then crashed; forked before the test starts any thread.
    void crashInEarlierRun()
    {
        pid_t pid = fork();
        if (pid == 0) {
            rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            auto earlier = std::make_shared<CrashReporterService>(nullptr, LoopbackService::userId(),
                                                                  CrashReporterConfig{crashFolder.path()});
            earlier->setupCrashReporter();
            earlier->forceCrash();
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_EQ(pendingReports(), 1u);
    }

    // The next run: a new service, prepared as the application object does at start-up.
    std::shared_ptr<CrashReporterService> launch(std::shared_ptr<const ServiceConfiguration> configuration)
    {
        auto service = std::make_shared<CrashReporterService>(std::move(configuration), LoopbackService::userId(),
                                                              CrashReporterConfig{crashFolder.path()});
        service->setupCrashReporter();
        return service;
    }

    std::size_t pendingReports() const
    {
        auto entries = std::filesystem::directory_iterator(crashFolder.path());
        return static_cast<std::size_t>(std::distance(begin(entries), end(entries)));
    }

    static void allowCrashReports(bool allowed) { AnalyticsSettings().setCrashReportingEnabled(allowed); }

    static bool waitForLine(const test::TestLogCapture& log, const std::string& line)
    {
        return MainLoop::runUntil([&] { return contains(log.messages("Main"), line); }, std::chrono::seconds(10));
    }

    static std::string sentReport(const LoopbackService::Request& request)
    {
        auto report = base64Decoded(test::jsonOf(request.body)["report"].get<std::string>());
        return report ? std::string(report->view()) : "<not Base64>";
    }

    testsupport::TemporaryDirectory crashFolder;

private:
    test::ScopedStateHome stateHome_;
};

TEST_F(CrashReporterServiceTest, AllowedPendingReportIsPostedAndThenPurged)
{
    crashInEarlierRun();
    allowCrashReports(true);
    LoopbackService server;
    test::TestLogCapture log;
    auto service = launch(server.configuration());

    service->submitPendingCrashReport();
    ASSERT_TRUE(waitForLine(log, "Will purge pending crash report."));
    EXPECT_EQ(pendingReports(), 0u);

    auto requests = server.server().requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "/crashReports");
    auto body = test::jsonOf(requests[0].body);
    EXPECT_TRUE(body["buildNumber"].is_number());
    EXPECT_TRUE(body["appVersion"].is_string());
    EXPECT_EQ(body["version"], 2);
    EXPECT_EQ(body["uid"], test::testUserId);
    std::string report = sentReport(requests[0]);
    EXPECT_NE(report.find("Exception Type:  SIGILL"), std::string::npos) << report;
    EXPECT_NE(report.find("Crashed:\n0   "), std::string::npos) << report;

    auto lines = log.messages("Main");
    auto position = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) - lines.begin(); };
    EXPECT_LT(position("Will load pending cash report."), position("Will submit pending crash report."));
    EXPECT_LT(position("Will submit pending crash report."), position("Will purge pending crash report."));
}

TEST_F(CrashReporterServiceTest, NotAllowedReportStaysUntilTheSwitchIsTurnedOn)
{
    crashInEarlierRun();
    LoopbackService server;
    test::TestLogCapture log;
    for (int run = 0; run < 2; ++run) {
        auto earlier = launch(server.configuration());
        earlier->submitPendingCrashReport();
    }
    auto lines = log.messages("Main");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Unable to submit crash report (if any). Not allowed."), 2);
    EXPECT_FALSE(contains(lines, "Will load pending cash report."));
    EXPECT_EQ(pendingReports(), 1u);

    auto service = launch(server.configuration());
    // The preferences page writes through settings objects of its own.
    allowCrashReports(true);
    EXPECT_TRUE(contains(log.messages("Main"), "Is Crash reporting Enabled: true"));
    ASSERT_TRUE(waitForLine(log, "Will purge pending crash report."));
    EXPECT_EQ(pendingReports(), 0u);
    EXPECT_EQ(server.server().requests().size(), 1u);

    allowCrashReports(false);
    EXPECT_TRUE(contains(log.messages("Main"), "Is Crash reporting Enabled: false"));
    MainLoop::drain();
    EXPECT_EQ(server.server().requests().size(), 1u);
}

TEST_F(CrashReporterServiceTest, TestabilityReportIgnoresTheSwitchAndKeepsThePendingReport)
{
    crashInEarlierRun();
    LoopbackService server;
    test::TestLogCapture log;
    auto service = launch(server.configuration());

    service->submitTestabilityCrashReport();
    ASSERT_TRUE(waitForLine(log, "Testability crash report submission is completed."));
    ASSERT_TRUE(server.server().waitForRequests(1));
    EXPECT_EQ(sentReport(server.server().requests()[0]), "TestabilityCrashReport");
    EXPECT_TRUE(contains(log.messages("Main"), "Will submit testability crash report."));
    MainLoop::drain();
    EXPECT_EQ(pendingReports(), 1u);
}

TEST_F(CrashReporterServiceTest, ReportThatTheServiceDidNotTakeIsKeptForTheNextStart)
{
    crashInEarlierRun();
    allowCrashReports(true);
    struct Case {
        const char* name;
        std::function<std::shared_ptr<ServiceConfiguration>(LoopbackService&)> configuration;
    } cases[] = {
        {"server error",
         [](LoopbackService& server) {
             server.answer([](const LoopbackService::Request&) { return Reply::status(503); });
             return server.configuration();
         }},
        {"unreachable",
         [](LoopbackService& server) {
             auto configuration = server.configuration();
             configuration->apiBaseURL = "http://127.0.0.1:1";
             return configuration;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackService server;
        test::TestLogCapture log;
        auto service = launch(c.configuration(server));
        service->submitPendingCrashReport();
        ASSERT_TRUE(MainLoop::runUntil(
            [&] {
                auto lines = log.lines();
                return std::any_of(lines.begin(), lines.end(),
                                   [](const auto& line) { return line.level == qo::LogLevel::error; });
            },
            std::chrono::seconds(20)));
        MainLoop::drain();
        EXPECT_FALSE(contains(log.messages("Main"), "Will purge pending crash report."));
        EXPECT_EQ(pendingReports(), 1u);
    }
}

TEST_F(CrashReporterServiceTest, ReportsItCannotReadAreKeptAndNothingIsSent)
{
    allowCrashReports(true);
    LoopbackService server;
    {
        // A start without pending report loads nothing.
        test::TestLogCapture log;
        launch(server.configuration())->submitPendingCrashReport();
        EXPECT_FALSE(contains(log.messages("Main"), "Will load pending cash report."));
    }
    crashFolder.writeFile("PendingCrashReport.pb", "\xff\xff\xff not a report");
    {
        test::TestLogCapture log;
        launch(server.configuration())->submitPendingCrashReport();
        MainLoop::drain();
        EXPECT_TRUE(contains(log.messages("Main"), "Will load pending cash report."));
        EXPECT_FALSE(contains(log.messages("Main"), "Will submit pending crash report."));
        EXPECT_EQ(pendingReports(), 1u);
    }
    EXPECT_TRUE(server.server().requests().empty());
}

TEST_F(CrashReporterServiceTest, WithoutACrashReporterEverySubmissionSaysSo)
{
    allowCrashReports(true);
    test::TestLogCapture log;
    auto service = std::make_shared<CrashReporterService>(nullptr, LoopbackService::userId(),
                                                          CrashReporterConfig{"relative/folder"});
    service->setupCrashReporter();
    EXPECT_EQ(service->crashReporter(), nullptr);
    service->submitPendingCrashReport();
    EXPECT_EQ(log.messages("Main"),
              (std::vector<std::string>{"Will prepare crash reporter.", "Could not create an instance of CrashReporter.",
                                        "Creash reporter is not initialized."}));
}

}  // namespace
}  // namespace ondrix

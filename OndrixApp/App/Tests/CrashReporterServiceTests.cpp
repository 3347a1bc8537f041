/*
 * Plays out crashes and the starts that follow them against a loopback server, to check when a
 * crash report is sent, kept or deleted. A forked child crashes and leaves a pending report in the
 * crash folder; each launch() then stands for a later run working on the same folder. Once
 * submitted, a report normally moves from that folder into the transfer spool, and from there to
 * the server, so the tests count files in both places and compare the request bodies. The crash
 * must come before the server is made, since the fork has to happen while there are no other
 * threads. Most waiting is done by running the main loop until a log line appears.
 */
#include "OndrixAppTarget/Real/CrashReporting/CrashReporterService.h"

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
#include <atomic>
#include <filesystem>
#include <set>

namespace ondrix {
namespace {

using test::LoopbackService;
using Reply = LoopbackService::Reply;

// Compares whole lines, not parts of them, so the expected text must match what the service logs
// letter by letter, spelling included.
bool contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Gives each test its own crash folder, its own settings and its own state home, so neither a
// pending nor a spooled report passes from one test to another.
class CrashReporterServiceTest : public test::InMemorySettingsTest {
protected:
    // A run that prepared crash reporting and then crashed; forked before the test starts any thread.
    void crashInEarlierRun()
    {
        // fork() copies only the calling thread. A lock held by another thread at that moment
        // would stay locked in the child for good, hence the rule that no thread may run yet.
        pid_t pid = fork();
        if (pid == 0) {
            // The child is meant to die by a signal; a core size limit of zero keeps it from
            // leaving a core file behind.
            rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            // The child gets no service configuration, so the crash can only be stored. It writes
            // to the same folder path as the parent, which is how the parent finds the report.
            auto earlier = std::make_shared<CrashReporterService>(nullptr, LoopbackService::userId(),
                                                                  CrashReporterConfig{crashFolder.path()});
            earlier->setupCrashReporter();
            earlier->forceCrash();
        }
        int status = 0;
        // Blocks until the child has ended, so whatever it wrote while crashing is on disk before
        // the report is counted.
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_EQ(pendingReports(), 1u);
    }

    // The next run: a new service, prepared as the application object does at start-up.
    std::shared_ptr<CrashReporterService> launch(std::shared_ptr<const ServiceConfiguration> configuration)
    {
        // Passing a null configuration would give a service without a server; the tests here pass
        // the loopback server's. The user id is fixed, so the request bodies of different runs can
        // be compared.
        auto service = std::make_shared<CrashReporterService>(std::move(configuration), LoopbackService::userId(),
                                                              CrashReporterConfig{crashFolder.path()});
        service->setupCrashReporter();
        return service;
    }

    // Counts each entry directly in the crash folder, whatever its name. A test that puts another
    // file there, such as a ".copy", has to reckon with it in the count.
    std::size_t pendingReports() const
    {
        auto entries = std::filesystem::directory_iterator(crashFolder.path());
        return static_cast<std::size_t>(std::distance(begin(entries), end(entries)));
    }

    // Writes through a short-lived settings object, so a service that is already running can learn
    // of the change only by being notified of it.
    static void allowCrashReports(bool allowed) { AnalyticsSettings().setCrashReportingEnabled(allowed); }

    // Runs the main loop for up to ten seconds and returns false on a timeout, so callers wrap it
    // in ASSERT_TRUE. It also finds lines logged before the call, as it searches the whole
    // capture.
    static bool waitForLine(const test::TestLogCapture& log, const std::string& line)
    {
        return MainLoop::runUntil([&] { return contains(log.messages("Main"), line); }, std::chrono::seconds(10));
    }

    static std::string sentReport(const LoopbackService::Request& request)
    {
        // The report travels as Base64 in the "report" member of the JSON body. If it cannot be
        // decoded, a marker text is returned, so the caller's comparison fails with readable
        // output instead of dereferencing an empty value.
        auto report = base64Decoded(test::jsonOf(request.body)["report"].get<std::string>());
        return report ? std::string(report->view()) : "<not Base64>";
    }

    // The reports that the crash-report transfer session keeps.
    static std::size_t keptReports()
    {
        // Each entry in the spool is recognised by its ".request" file, so that is what is
        // counted. XDG_STATE_HOME must be set, as a path cannot be built from a null pointer.
        std::size_t count = 0;
        // With an error code the walk does not throw when the folder cannot be opened, for
        // instance because nothing was ever spooled; it is then empty and the count is 0.
        std::error_code error;
        for (const auto& item : std::filesystem::recursive_directory_iterator(std::getenv("XDG_STATE_HOME"), error))
            count += item.path().extension() == ".request";
        return count;
    }

    // A refusal for now that asks for another attempt after the given seconds.
    static Reply refusal(int status, const char* reason, int retryAfter)
    {
        // Written as raw text so the answer can carry a Retry-After header. refusal(429, "Too Many
        // Requests", 1) gives the status line "HTTP/1.1 429 Too Many Requests" with "Retry-After:
        // 1", and Content-Length 0 tells the client that no body follows.
        return Reply::raw("HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nRetry-After: " +
                          std::to_string(retryAfter) + "\r\nContent-Length: 0\r\n\r\n");
    }

    // Shared by the crashing child and all later launches of a test; this folder is what links one
    // run to the next.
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

    ASSERT_TRUE(server.server().waitForRequests(1));
    auto requests = server.server().requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "/crashReports");
    auto body = test::jsonOf(requests[0].body);
    EXPECT_TRUE(body["buildNumber"].is_number());
    EXPECT_TRUE(body["appVersion"].is_string());
    EXPECT_EQ(body["version"], 2);
    EXPECT_EQ(body["uid"], test::testUserId);
    std::string report = sentReport(requests[0]);
    // Shows that the body is the readable report of the forced crash, not just some non-empty
    // data; the next check wants a crashed thread with at least a frame 0.
    EXPECT_NE(report.find("Exception Type:  SIGILL"), std::string::npos) << report;
    EXPECT_NE(report.find("Crashed:\n0   "), std::string::npos) << report;

    auto lines = log.messages("Main");
    // Gives the index of the first match, or lines.size() when the line is missing. The purge line
    // is known to be there, so a missing load or submit line gets an index too large for one of
    // the two comparisons, which then fails.
    auto position = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) - lines.begin(); };
    EXPECT_LT(position("Will load pending cash report."), position("Will submit pending crash report."));
    EXPECT_LT(position("Will submit pending crash report."), position("Will purge pending crash report."));
}

TEST_F(CrashReporterServiceTest, NotAllowedReportStaysUntilTheSwitchIsTurnedOn)
{
    crashInEarlierRun();
    LoopbackService server;
    test::TestLogCapture log;
    // The test has not touched the switch yet, so these runs show that crash reports are off by
    // default. Each run logs its refusal once, which makes the two lines counted below.
    for (int run = 0; run < 2; ++run) {
        auto earlier = launch(server.configuration());
        earlier->submitPendingCrashReport();
    }
    auto lines = log.messages("Main");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Unable to submit crash report (if any). Not allowed."), 2);
    EXPECT_FALSE(contains(lines, "Will load pending cash report."));
    EXPECT_EQ(pendingReports(), 1u);

    // This service is not asked to submit anything. It must be alive when the switch changes,
    // because the submission checked below is started by that change alone.
    auto service = launch(server.configuration());
    // The preferences page writes through settings objects of its own.
    allowCrashReports(true);
    // Checked without running the main loop in between, so the service must log the change before
    // the setter returns.
    EXPECT_TRUE(contains(log.messages("Main"), "Is Crash reporting Enabled: true"));
    ASSERT_TRUE(waitForLine(log, "Will purge pending crash report."));
    EXPECT_EQ(pendingReports(), 0u);
    ASSERT_TRUE(server.server().waitForRequests(1));

    allowCrashReports(false);
    EXPECT_TRUE(contains(log.messages("Main"), "Is Crash reporting Enabled: false"));
    // Lets work already queued on the main loop run first, so that a submission wrongly started by
    // switching off could show up in the count.
    MainLoop::drain();
    EXPECT_EQ(server.server().requests().size(), 1u);
}

// The developer menu's test report is a deliberate action: it goes whatever the switch says, and the pending
// report stays for the switch.
TEST_F(CrashReporterServiceTest, TheTestReportIsSentWithCrashReportsOffAndKeepsThePendingReport)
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
    EXPECT_EQ(pendingReports(), 1u) << "the pending report waits for the switch";
    // Expected to time out: the 200 ms are spent in full to see that no second request follows.
    EXPECT_FALSE(server.server().waitForRequests(2, std::chrono::milliseconds(200)));

    allowCrashReports(true);
    ASSERT_TRUE(waitForLine(log, "Will purge pending crash report."));
    ASSERT_TRUE(server.server().waitForRequests(2));
    // The second request must be the real crash report, which the switch has now released, not the
    // test report once more.
    EXPECT_NE(sentReport(server.server().requests()[1]), "TestabilityCrashReport");
}

// One report is one request: handed to the session it is the spool's, sent again at each start while
// the service refuses it, and never copied afresh.
TEST_F(CrashReporterServiceTest, ExactlyOneReportArrivesOverThreeStartsWhileTheServiceFirstRefuses)
{
    crashInEarlierRun();
    allowCrashReports(true);
    LoopbackService server;
    std::atomic<int> answered{0};
    // The counter is raised before the comparison: the first and second requests give 1 and 2 and
    // get a 503, the third gives 3 and gets the 201.
    server.answer([&](const LoopbackService::Request&) { return Reply::status(++answered < 3 ? 503 : 201, "{}"); });
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        // A new capture for each start, so the completion line awaited below must come from this
        // start and not from an earlier one.
        test::TestLogCapture log;
        auto service = launch(server.configuration());
        service->submitPendingCrashReport();
        ASSERT_TRUE(server.server().waitForRequests(static_cast<std::size_t>(start)));
        ASSERT_TRUE(MainLoop::runUntil(
            [&] {
                auto lines = log.messages("Main");
                return std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
                    // This line is also logged after a 503. It says that the transfer has ended,
                    // not that the service took the report, so the spool has to be counted to know
                    // which it was.
                    return line.find("Task completed successfully.") != std::string::npos;
                });
            },
            std::chrono::seconds(10)));
        EXPECT_EQ(pendingReports(), 0u);
        // The pending copy is gone from the first start on, while the spool holds the one report
        // after starts 1 and 2 and nothing after the 201 of start 3.
        EXPECT_EQ(keptReports(), start < 3 ? 1u : 0u);
    }
    auto requests = server.server().requests();
    ASSERT_EQ(requests.size(), 3u);
    for (const auto& request : requests)
        EXPECT_EQ(request.body, requests[0].body);
    EXPECT_NE(sentReport(requests[0]).find("Exception Type:  SIGILL"), std::string::npos);
}

// A run that stopped between handing the report over and deleting its pending copy: the next start
// finds the report in the spool, deletes the copy and sends it once, from the spool.
TEST_F(CrashReporterServiceTest, AReportAlreadyHandedOverIsNotSentAgainAsACopy)
{
    crashInEarlierRun();
    allowCrashReports(true);
    // The first entry is taken without a check, which relies on crashInEarlierRun() having left
    // exactly one file in the folder.
    auto pending = std::filesystem::directory_iterator(crashFolder.path())->path();
    // Kept beside the original under another name, so the service does not take it for the pending
    // report, and a plain rename can put it back later.
    std::string copy = pending.string() + ".copy";
    std::filesystem::copy_file(pending, copy);
    LoopbackService server;
    std::atomic<int> answered{0};
    // Here only the first request is refused: the counter gives 1 and a 503, then 2 and a 201.
    server.answer([&](const LoopbackService::Request&) { return Reply::status(++answered < 2 ? 503 : 201, "{}"); });
    {
        test::TestLogCapture log;
        auto earlier = launch(server.configuration());
        earlier->submitPendingCrashReport();
        ASSERT_TRUE(waitForLine(log, "Will purge pending crash report."));
        // The refusal is handled (the entry waits for another attempt) before this run ends.
        ASSERT_TRUE(MainLoop::runUntil(
            [&] {
                auto lines = log.messages("Main");
                return std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
                    return line.ends_with("Task completed successfully.");
                });
            },
            std::chrono::seconds(10)));
    }
    // Restores the state of a run that stopped too early: the report is in the spool and, at the
    // same time, still pending. It must wait until the block above has ended and its service is
    // gone.
    std::filesystem::rename(copy, pending);
    ASSERT_EQ(keptReports(), 1u);

    test::TestLogCapture log;
    auto service = launch(server.configuration());
    service->submitPendingCrashReport();
    // Read straight after the call, without running the main loop, so the check for a report
    // already handed over must happen within submitPendingCrashReport() itself.
    EXPECT_TRUE(contains(log.messages("Main"), "The pending crash report is already handed over; it is purged."));
    EXPECT_EQ(pendingReports(), 0u);
    ASSERT_TRUE(server.server().waitForRequests(2));
    ASSERT_TRUE(MainLoop::runUntil([&] { return keptReports() == 0; }, std::chrono::seconds(5)));
    // One request per start makes two; a third would mean that the restored copy had been sent as
    // well.
    EXPECT_FALSE(server.server().waitForRequests(3, std::chrono::milliseconds(300)));
    auto requests = server.server().requests();
    EXPECT_EQ(requests[1].body, requests[0].body);
}

// Refused for now in several ways, the report waits in the spool, not sent again within the run however
// soon the answer asks for it, and goes at each next start with a token signed anew; only the service's
// taking it removes it.
TEST_F(CrashReporterServiceTest, AReportRefusedForNowSurvivesUntilTheServiceTakesIt)
{
    crashInEarlierRun();
    allowCrashReports(true);
    LoopbackService server;
    // The list is filled while the server answers and read by the test at the end, so both sides
    // take this lock.
    std::mutex keptMutex;
    std::vector<std::size_t> keptWhenAsked;
    std::atomic<int> answered{0};
    server.answer([&](const LoopbackService::Request&) {
        {
            std::lock_guard lock(keptMutex);
            // Counts the spool while the request is still unanswered. The expected {1, 1, 1, 1}
            // shows that the entry is not removed before the answer is in, even on the last
            // request, which succeeds.
            keptWhenAsked.push_back(keptReports());
        }
        // The counter is raised after its value is used, so the first request meets case 0.
        // Requests 1 to 3 are refused with 408, 429 and 500, and from the fourth on the answer is
        // 201.
        switch (answered++) {
        case 0: return refusal(408, "Request Timeout", 0);
        case 1: return refusal(429, "Too Many Requests", 1);
        case 2: return refusal(500, "Internal Server Error", 0);
        default: return Reply::status(201, R"({"id":"c-1"})");
        }
    });
    test::TestLogCapture log;
    auto service = launch(server.configuration());
    service->submitPendingCrashReport();
    ASSERT_TRUE(waitForLine(log, "Will purge pending crash report."));
    // On entry to each turn, as many requests as run have arrived; the turn waits until the last
    // one is dealt with, then starts the application again and awaits request run + 1. With run
    // going from 1 to 3, that makes four requests.
    for (std::size_t run = 1; run < 4; ++run) {
        SCOPED_TRACE(run);
        // The refusal is handled (the entry waits for another attempt) before this run ends.
        ASSERT_TRUE(MainLoop::runUntil(
            [&] {
                auto lines = log.messages("Main");
                // The capture spans all runs, so completion lines add up: in turn 2, for example,
                // exactly two are expected. The lines must end with the text, not just contain it.
                return std::size_t(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
                           return line.ends_with("Task completed successfully.");
                       })) == run;
            },
            std::chrono::seconds(10)));
        // The answers with "Retry-After: 0" would allow another attempt at once; none may come
        // while this run lasts.
        EXPECT_FALSE(server.server().waitForRequests(run + 1, std::chrono::milliseconds(300)));
        // Releases the old service first. Assigning directly would build the new one while the old
        // one still existed, and two runs would share the spool.
        service.reset();
        service = launch(server.configuration());
        service->submitPendingCrashReport();
        ASSERT_TRUE(server.server().waitForRequests(run + 1));
    }
    ASSERT_TRUE(MainLoop::runUntil([&] { return keptReports() == 0; }, std::chrono::seconds(5)));

    auto requests = server.server().requests();
    ASSERT_EQ(requests.size(), 4u);
    {
        std::lock_guard lock(keptMutex);
        EXPECT_EQ(keptWhenAsked, (std::vector<std::size_t>{1, 1, 1, 1}));
    }
    // A set drops duplicates, so four entries for four requests mean that each one had an
    // Authorization value of its own. Requests without the header would all add the same empty
    // string and make the set smaller.
    std::set<std::string> tokens;
    for (const auto& request : requests) {
        EXPECT_EQ(request.body, requests[0].body);
        tokens.insert(request.header("Authorization").value_or(""));
    }
    EXPECT_EQ(tokens.size(), 4u);
    EXPECT_FALSE(server.server().waitForRequests(5, std::chrono::milliseconds(300)));
}

// Without a spool the answer decides: a report the service did not take stays pending.
TEST_F(CrashReporterServiceTest, WithoutASpoolAReportTheServiceDidNotTakeStaysPending)
{
    crashInEarlierRun();
    allowCrashReports(true);
    // Must be set before launch(), so that the service is prepared without the background session.
    // The switch is static, so it is set back below for the tests that follow.
    App::setShouldUseBackgroundURLSessions(false);
    LoopbackService server;
    server.answer([](const LoopbackService::Request&) { return Reply::status(503); });
    test::TestLogCapture log;
    auto service = launch(server.configuration());
    service->submitPendingCrashReport();
    ASSERT_TRUE(MainLoop::runUntil(
        [&] {
            // Uses lines() rather than messages(), because the level is needed too: the refusal
            // has to be logged as an error that names the status 503.
            auto lines = log.lines();
            return std::any_of(lines.begin(), lines.end(), [](const auto& line) {
                return line.level == qo::LogLevel::error && line.message.find("503") != std::string::npos;
            });
        },
        std::chrono::seconds(10)));
    // The next check is that something did not happen, so any work queued after the answer gets
    // its chance to run first.
    MainLoop::drain();
    App::setShouldUseBackgroundURLSessions(true);
    EXPECT_FALSE(contains(log.messages("Main"), "Will purge pending crash report."));
    EXPECT_EQ(pendingReports(), 1u);
}

// Crash reports off: what the spool kept from earlier runs is deleted unsent at start and when the
// switch is turned off; the pending report itself waits for the switch.
TEST_F(CrashReporterServiceTest, WithCrashReportsOffNothingIsSentAndNothingKept)
{
    crashInEarlierRun();
    allowCrashReports(true);
    LoopbackService server;
    // This server refuses each request, so a spool entry can disappear only by being deleted, not
    // by being delivered.
    server.answer([](const LoopbackService::Request&) { return Reply::status(503); });
    {
        auto earlier = launch(server.configuration());
        earlier->submitPendingCrashReport();
        ASSERT_TRUE(server.server().waitForRequests(1));
        MainLoop::drain();
    }
    ASSERT_EQ(keptReports(), 1u);

    // Switched off while no service exists, so nobody reacts to the change; the deletion seen next
    // is the work of the following start.
    allowCrashReports(false);
    test::TestLogCapture log;
    auto service = launch(server.configuration());
    // Counted right after launch(), so the spool must be emptied during setupCrashReporter(),
    // before the application asks for any submission.
    EXPECT_EQ(keptReports(), 0u);
    service->submitPendingCrashReport();
    MainLoop::drain();
    EXPECT_FALSE(server.server().waitForRequests(2, std::chrono::milliseconds(300)));

    // Turned on, a report is handed over and kept while refused; turned off, it goes unsent.
    allowCrashReports(true);
    service->submitTestabilityCrashReport();
    ASSERT_TRUE(server.server().waitForRequests(2));
    // A test report goes through the same spool, so it too is kept after a 503. Waiting for it
    // here makes sure that there is an entry for the switch to delete.
    ASSERT_TRUE(MainLoop::runUntil([&] { return keptReports() == 1; }, std::chrono::seconds(5)));
    allowCrashReports(false);
    // Again without running the main loop: the running service must delete the entry before the
    // setter returns.
    EXPECT_EQ(keptReports(), 0u);
    EXPECT_FALSE(server.server().waitForRequests(3, std::chrono::milliseconds(300)));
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
    // Uses the file name under which the service looks for a pending report, with content that
    // cannot be parsed as one.
    crashFolder.writeFile("PendingCrashReport.pb", "\xff\xff\xff not a report");
    {
        test::TestLogCapture log;
        launch(server.configuration())->submitPendingCrashReport();
        MainLoop::drain();
        // The load line without the submit line places the stop between reading and sending. The
        // file is still counted afterwards, so a report that cannot be read is not deleted.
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
    // A relative folder is not accepted, which is a simple way to make the creation of the crash
    // reporter fail.
    auto service = std::make_shared<CrashReporterService>(nullptr, LoopbackService::userId(),
                                                          CrashReporterConfig{"relative/folder"});
    service->setupCrashReporter();
    EXPECT_EQ(service->crashReporter(), nullptr);
    service->submitPendingCrashReport();
    // Compares the complete list, so any further "Main" line would fail as well. The last entry
    // comes from submitPendingCrashReport(), which has to notice the null reporter before using
    // it.
    EXPECT_EQ(log.messages("Main"),
              (std::vector<std::string>{"Will prepare crash reporter.", "Could not create an instance of CrashReporter.",
                                        "Creash reporter is not initialized."}));
}

}  // namespace
}  // namespace ondrix

/*
 * Checks how BackgroundAPISession turns answers and task events into log lines, and how a request
 * it keeps passes to the next session of the same kind. Some tests hand an answer straight to
 * tryToDeserialize(); others send a request and wait for the log line that ends the exchange. The
 * log is the main evidence, so a new TestLogCapture is made where only later lines should count.
 * The server environment and the background switch are process-wide, and a test that changes them
 * does so before it creates its session.
 */
#include "OndrixAppTarget/Real/Api/BackgroundAPISession.h"

#include "TransferTestSupport.h"

#include "TestSupport/LoopbackHTTPServer.h"

#include <gtest/gtest.h>

namespace ondrix {
namespace {

using testsupport::LoopbackHTTPServer;
using Reply = LoopbackHTTPServer::Reply;

class BackgroundAPISessionTest : public test::TransferTest {
protected:
    // Sets neither Origin nor Content-Type, so the values the server receives must come from the
    // session. The URL is dereferenced unchecked, so the path has to form a valid one.
    static URLRequest post(const LoopbackHTTPServer& server, const std::string& path = "/c")
    {
        URLRequest request(*URL::URLWithString(server.baseURL() + path), URLRequest::CachePolicy::useProtocolCachePolicy, 5);
        request.setHTTPMethod("POST");
        request.setHTTPBody(Data(std::string_view(R"({"version":5})")));
        return request;
    }
};

// A session that can pretend to be an App Store build.
class StoreSession : public BackgroundAPISession {
public:
    // start() runs once the object is complete and owned by a shared_ptr. A virtual call made from
    // the base constructor would not yet reach isAppStoreBuild() below. The private constructor
    // rules out make_shared, hence the plain new.
    static std::shared_ptr<StoreSession> make(Kind kind, bool isAppStore)
    {
        std::shared_ptr<StoreSession> session(new StoreSession(kind, isAppStore));
        session->start();
        return session;
    }

private:
    StoreSession(Kind kind, bool isAppStore) : BackgroundAPISession(kind, "https://ondrix.test"), isAppStore_(isAppStore) {}
    bool isAppStoreBuild() const override { return isAppStore_; }
    bool isAppStore_;
};

TEST_F(BackgroundAPISessionTest, TheServicesAnswerIsLoggedAsWarnings)
{
    const std::string twoMessages =
        R"({"payload": {"validationMessages": [{"fieldPath": "events", "description": "bad", "code": 3}, {"z": [1, "a"], "a": true}]}})";
    struct Case {
        std::string answer;
        std::vector<std::string> warnings;
    };
    // Two messages give a count and one line each, with the keys sorted: fieldPath, description,
    // code becomes code, description, fieldPath. A failure object replaces the messages, but a
    // failure that is mere text is ignored and they are logged. One message that is not an object
    // silences the whole list, and an array at the top level gives nothing. None of these is an
    // error.
    const std::vector<Case> cases = {
        {R"({"payload": {"validationMessages": []}})", {}},
        {twoMessages,
         {"Got 2 validation warnings.", R"(code="3"; description="bad"; fieldPath="events")", R"(a="true"; z="[1,"a"]")"}},
        {R"({"failure": {"message": "no", "code": 7}, "payload": {"validationMessages": [{"a": 1}]}})",
         {R"(Failed: code="7"; message="no")"}},
        {R"({"failure": "text", "payload": {"validationMessages": [{"a": 1.5}]}})",
         {"Got 1 validation warnings.", R"(a="1.5")"}},
        {R"({"payload": {"validationMessages": [{"a": 1}, "not an object"]}})", {}},
        {R"([{"failure": {"a": 1}}])", {}},
    };
    App::setShouldUseBackgroundURLSessions(false);
    auto session = BackgroundAPISession::make(BackgroundAPISession::Kind::analytics, "https://ondrix.test");
    for (const auto& testCase : cases) {
        test::TestLogCapture log;
        session->tryToDeserialize(Data(std::string_view(testCase.answer)));
        EXPECT_EQ(linesAt(qo::LogLevel::warn), testCase.warnings) << testCase.answer;
        EXPECT_TRUE(linesAt(qo::LogLevel::error).empty()) << testCase.answer;
    }

    test::TestLogCapture log;
    session->tryToDeserialize(Data(std::string_view("{not json")));
    EXPECT_EQ(linesAt(qo::LogLevel::error).size(), 1u);

    test::TestLogCapture storeLog;
    // The text that gave three warnings above gives no line at all in a store build.
    StoreSession::make(BackgroundAPISession::Kind::analytics, true)->tryToDeserialize(Data(std::string_view(twoMessages)));
    EXPECT_TRUE(mainLines().empty());
}

TEST_F(BackgroundAPISessionTest, ACrashReportAnswerIsLoggedOnlyWhenItIsText)
{
    App::setShouldUseBackgroundURLSessions(false);
    auto session = BackgroundAPISession::make(BackgroundAPISession::Kind::crashReport, "https://ondrix.test");
    session->tryToDeserialize(Data(std::string_view(R"({"id":"c-1"})")));
    // 0xC3 opens a two-byte UTF-8 sequence and 0x28 cannot continue it, so this answer is not text
    // and adds no line.
    session->tryToDeserialize(Data({0xC3, 0x28}));
    EXPECT_EQ(mainLines(), std::vector<std::string>{R"(Created report: {"id":"c-1"})"});

    // A large answer is quoted by its start only.
    test::TestLogCapture log;
    session->tryToDeserialize(Data(std::string_view(std::string(900'000, 'r'))));
    EXPECT_EQ(mainLines(), std::vector<std::string>{"Created report: " + std::string(loggedAnswerLength, 'r') + "\u2026"});
}

TEST_F(BackgroundAPISessionTest, ABackgroundTaskLogsItsStatusAndTheAnswerOutsideProduction)
{
    for (auto env : {EnvironmentName::offline, EnvironmentName::prod}) {
        App::setServerEnvironment(env);
        LoopbackHTTPServer server([](const auto&) {
            return Reply::status(200, R"({"payload": {"validationMessages": [{"a": "b"}]}})");
        });
        test::TestLogCapture log;
        auto session = BackgroundAPISession::make(BackgroundAPISession::Kind::analytics, "https://ondrix.test");
        ASSERT_TRUE(session->isBackground());
        auto task = session->makeTask(post(server));
        // A background session makes download tasks; without background sessions a data task is
        // expected instead, as a later test checks.
        EXPECT_NE(std::dynamic_pointer_cast<URLSessionDownloadTask>(task), nullptr);
        task->resume();
        ASSERT_TRUE(waitForLine("[1:a] Task completed successfully."));
        // Listed on the session's queue, so it may come before or after the task's first line.
        auto lines = mainLines();
        auto pending = std::find(lines.begin(), lines.end(),
                                 R"(Pending tasks for session "a": data=0; upload=0; download=0)");
        ASSERT_NE(pending, lines.end());
        // With the one line of uncertain position removed, the rest can be compared in strict
        // order.
        lines.erase(pending);
        std::vector<std::string> expected = {"[1:a] Task started.", "[1:a] Downloaded: statusCode=200"};
        // Production keeps the status line and drops only what was read from the answer.
        if (env != EnvironmentName::prod)
            expected.insert(expected.end(), {"Got 1 validation warnings.", R"(a="b")"});
        expected.push_back("[1:a] Task completed successfully.");
        EXPECT_EQ(lines, expected);
        auto received = server.requests().at(0);
        EXPECT_EQ(received.header("Origin"), "https://ondrix.test");
        EXPECT_EQ(received.header("Content-Type"), "application/json");
    }
}

// A collector that answers with arrays nested 100,000 deep: the answer cannot be read, which is one error line,
// and the process lives on.
TEST_F(BackgroundAPISessionTest, AnAnswerNestedFarDeeperThanAnyIsOneErrorLine)
{
    App::setServerEnvironment(EnvironmentName::offline);
    LoopbackHTTPServer server([](const auto&) {
        return Reply::status(200, std::string(100000, '[') + std::string(100000, ']'));
    });
    test::TestLogCapture log;
    auto session = BackgroundAPISession::make(BackgroundAPISession::Kind::analytics, "https://ondrix.test");
    ASSERT_TRUE(session->isBackground());
    session->makeTask(post(server))->resume();
    // A download task logs what it read from the answer before this line, so the error count below
    // is already final.
    ASSERT_TRUE(waitForLine("[1:a] Task completed successfully."));
    EXPECT_TRUE(waitForLine("[1:a] Downloaded: statusCode=200"));
    EXPECT_EQ(linesAt(qo::LogLevel::error).size(), 1u);
    EXPECT_TRUE(linesAt(qo::LogLevel::warn).empty());
}

TEST_F(BackgroundAPISessionTest, WithoutBackgroundSessionsTheDataTaskLogsItsCompletion)
{
    App::setShouldUseBackgroundURLSessions(false);
    // A 500 still ends in "completed successfully", because that line speaks of the transfer and
    // not of the status.
    LoopbackHTTPServer server([](const auto&) { return Reply::status(500, R"({"failure": {"code": 1}})"); });
    auto session = BackgroundAPISession::make(BackgroundAPISession::Kind::analytics, "https://ondrix.test");
    auto task = session->makeTask(post(server));
    EXPECT_NE(std::dynamic_pointer_cast<URLSessionDataTask>(task), nullptr);
    task->resume();
    // A data task logs its completion first and the answer's content after it, the reverse of a
    // download task, so this is the last line to wait for.
    ASSERT_TRUE(waitForLine(R"(Failed: code="1")"));
    EXPECT_EQ(mainLines(), (std::vector<std::string>{"[1:a] Task started.", "[1:a] Task completed successfully.",
                                                      R"(Failed: code="1")"}));

    test::TestLogCapture log;
    URLRequest refused(*URL::URLWithString("http://127.0.0.1:1/c"));
    session->makeTask(refused)->resume();
    ASSERT_TRUE(waitForLine("[2:a] Task failed."));
    // Leaves time for the second error line, and for a third that would break the count.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    auto errors = linesAt(qo::LogLevel::error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "[2:a] Task failed.");
}

TEST_F(BackgroundAPISessionTest, AKeptRequestIsPendingForTheNextSessionOfItsKind)
{
    // Atomic because the server's handler reads it while the test changes it.
    std::atomic<int> status{503};
    LoopbackHTTPServer server([&](const auto&) {
        Reply reply = Reply::status(status);
        // The delay keeps the repeated request unfinished while the second session lists its
        // tasks, which is why download=1 can be expected.
        reply.delay = std::chrono::milliseconds(200);
        return reply;
    });
    {
        auto session = BackgroundAPISession::make(BackgroundAPISession::Kind::crashReport, "https://ondrix.test");
        session->makeTask(post(server, "/crashReports"))->resume();
        ASSERT_TRUE(waitForLine("[1:c] Task completed successfully."));
    }
    // Must change after the first exchange has ended with 503, which keeps the request, and before
    // the next session sends it again.
    status = 400;
    test::TestLogCapture log;
    auto session = BackgroundAPISession::make(BackgroundAPISession::Kind::crashReport, "https://ondrix.test");
    ASSERT_TRUE(waitForLine("[1:c] Downloaded: statusCode=400"));
    EXPECT_EQ(mainLines().front(), R"(Pending tasks for session "c": data=0; upload=0; download=1)");
    ASSERT_TRUE(server.waitForRequests(2));
    EXPECT_EQ(server.requests().at(1).target, "/crashReports");

    test::TestLogCapture afterwards;
    auto next = BackgroundAPISession::make(BackgroundAPISession::Kind::crashReport, "https://ondrix.test");
    // With download=0 the 400 has ended the matter: unlike the 503, it leaves nothing for a third
    // session.
    ASSERT_TRUE(waitForLine(R"(Pending tasks for session "c": data=0; upload=0; download=0)"));
}

}  // namespace
}  // namespace ondrix

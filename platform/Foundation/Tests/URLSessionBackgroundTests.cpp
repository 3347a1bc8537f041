/*
 * Checks background sessions, which write each request to a spool folder on disk before sending
 * it, so that a later session can deliver what was not answered. The fixture points that folder at
 * a temporary one, makeSession builds sessions that share one identifier, and a loopback server
 * plays the service. Tests follow a request through the delegate's recorded lines, the files left
 * in the spool and the spool's reports. Some run this same program again as a child process, to
 * see what remains after a process has died.
 */
#include "Foundation/URLError.h"
#include "Foundation/URLSession.h"

#include "TestSupport/LoopbackHTTPServer.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

namespace {

using testsupport::LoopbackHTTPServer;
using Reply = LoopbackHTTPServer::Reply;

// Names the spool's folder in spool() and stands in brackets at the start of each report, so
// sessions made with it find one another's entries.
const std::string identifier = "qor-test@t";

// Records the delegate calls as text lines.
class RecordingDelegate : public URLSessionDelegate {
public:
    // Reads the file during the call, because the session removes it once the call ends. The line
    // has the task's number, the status and the body; the status is 0 when the response is not an
    // HTTP one.
    void urlSessionDidFinishDownloadingTo(URLSessionDownloadTask& task, const URL& location) override
    {
        std::ifstream file(location.path(), std::ios::binary);
        std::string body((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        auto http = std::dynamic_pointer_cast<HTTPURLResponse>(task.response());
        record("finished " + std::to_string(task.taskIdentifier()) + " " +
               std::to_string(http ? http->statusCode() : 0) + " " + body);
    }

    // An answered request gives a "finished" line and then this one. A transport failure or a
    // cancelled task gives just this line, which is why the tests wait for two lines or for one.
    void urlSessionDidCompleteWithError(URLSessionTask& task, std::exception_ptr error) override
    {
        record("completed " + std::to_string(task.taskIdentifier()) + (error ? " with error" : ""));
    }

    // Waits until the total since the delegate was made reaches count, so lines that came earlier
    // are included. Gives false after ten seconds.
    bool waitForLines(std::size_t count)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return lines_.size() >= count; });
    }

    // Returns a copy, since the session may still be adding lines from another thread.
    std::vector<std::string> lines()
    {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    void record(std::string line)
    {
        std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
        changed_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> lines_;
};

// True in the processes the tests start from this same program. Both variables reach them through
// the environment, and a normal run has neither.
bool isSpoolChild() { return std::getenv("ONDRIX_SPOOL_CHILD_URL") || std::getenv("ONDRIX_DOWNLOAD_CHILD"); }

// Runs this test program as a child with only the named test and the environment's additions; its exit status.
int runChild(const std::string& test, const std::vector<std::pair<std::string, std::string>>& environment)
{
    pid_t child = fork();
    if (child == 0) {
        // Runs after the fork, so the additions exist in the child alone and the parent's
        // environment stays as it was.
        for (const auto& [name, value] : environment)
            setenv(name.c_str(), value.c_str(), 1);
        // Drops the child's own test output, which would otherwise be mixed into the parent's.
        if (int quiet = open("/dev/null", O_WRONLY); quiet >= 0)
            dup2(quiet, STDOUT_FILENO);
        std::string filter = "--gtest_filter=URLSessionBackgroundTest." + test;
        execl("/proc/self/exe", "/proc/self/exe", filter.c_str(), nullptr);
        // Reached only when the program could not be started. _exit leaves out the exit handlers
        // and stream buffers copied from the parent.
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return -1;
    // A child ended by a signal gives 128 plus its number, so signal 9 gives 137 and cannot be
    // taken for an exit status the helpers use.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The names in a folder that start with the prefix, sorted.
std::vector<std::string> namesIn(const std::string& folder, const std::string& prefix)
{
    std::vector<std::string> names;
    std::error_code error;
    // With the error argument a folder that is missing gives an empty list and not an exception.
    for (const auto& item : std::filesystem::directory_iterator(folder, error))
        if (item.path().filename().string().starts_with(prefix))
            names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Points the state folder at a fresh temporary one for the test; a child process keeps its parent's.
class URLSessionBackgroundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A child must see the spool its parent looks at, so it keeps the inherited folder. state_
        // stays empty there, and TearDown leaves the variable alone too.
        if (isSpoolChild())
            return;
        state_.emplace();
        setenv("XDG_STATE_HOME", state_->path().c_str(), 1);
    }
    void TearDown() override
    {
        if (state_)
            unsetenv("XDG_STATE_HOME");
    }

    // Needs XDG_STATE_HOME to be set, which SetUp has done, or the parent in a child process.
    std::string spool() const { return std::string(std::getenv("XDG_STATE_HOME")) + "/ondrix/Transfers/" + identifier; }

    std::vector<std::string> spooledEntries() const
    {
        std::vector<std::string> names;
        std::error_code error;
        // Everything but the lock file counts, including temporaries and files set aside; the
        // tests on those two rely on seeing them here. A spool that does not exist yet gives an
        // empty list.
        for (const auto& item : std::filesystem::directory_iterator(spool(), error))
            if (item.path().filename() != ".lock")
                names.push_back(item.path().filename().string());
        return names;
    }

    std::shared_ptr<URLSession> makeSession(const std::shared_ptr<RecordingDelegate>& delegate,
                                            URLSessionConfiguration::ResendPreparer prepare = {},
                                            std::function<void(URLSessionConfiguration&)> configure = {})
    {
        auto configuration = URLSessionConfiguration::background(identifier);
        configuration.setResendPreparer(std::move(prepare));
        // Reports may arrive on a thread of the session, hence the mutex. The function keeps a
        // pointer to the fixture, so sessions must end before it does; the tests hold them in
        // local variables.
        configuration.setSpoolReporter([this](const std::string& message) {
            std::lock_guard lock(reportsMutex_);
            reports_.push_back(message);
        });
        // Runs before the additional headers are set below, so it suits the other settings, such
        // as limits and back-off.
        if (configure)
            configure(configuration);
        // A request that names its own Content-Type must win over this one; the first test checks
        // that.
        configuration.setHTTPAdditionalHeaders({{"Content-Type", "application/json"}, {"Origin", "https://o.test"}});
        return std::make_shared<URLSession>(configuration, delegate);
    }

    static URLRequest post(const LoopbackHTTPServer& server, const std::string& body)
    {
        // The five-second timeout bounds an exchange with a server that stalls.
        URLRequest request(*URL::URLWithString(server.baseURL() + "/c"), URLRequest::CachePolicy::useProtocolCachePolicy, 5);
        request.setHTTPMethod("POST");
        request.setHTTPBody(Data(std::string_view(body)));
        return request;
    }

    // Asks for the outstanding tasks and waits for the answer: data, upload, download counts.
    static std::vector<std::size_t> taskCounts(const URLSession& session)
    {
        std::mutex mutex;
        std::condition_variable done;
        std::optional<std::vector<std::size_t>> counts;
        // The answer may come on another thread, so it is handed over under the mutex and the wait
        // below checks for it.
        session.getTasksWithCompletionHandler([&](auto data, auto upload, auto download) {
            std::lock_guard lock(mutex);
            counts = std::vector<std::size_t>{data.size(), upload.size(), download.size()};
            done.notify_all();
        });
        std::unique_lock lock(mutex);
        done.wait_for(lock, std::chrono::seconds(10), [&] { return counts.has_value(); });
        // Without an answer in time the list is empty, which differs from each expected list of
        // three counts.
        return counts.value_or(std::vector<std::size_t>{});
    }

    std::vector<std::string> reports()
    {
        // The list covers the whole test and not one session, so tests with several sessions
        // compare against the size they saw before.
        std::lock_guard lock(reportsMutex_);
        return reports_;
    }

    // The bodies of the kept entries, oldest first.
    std::vector<std::string> keptBodies() const
    {
        std::vector<std::string> names = spooledEntries();
        // Names begin with a time padded with zeros to a fixed width, so sorting them as text
        // sorts them by age.
        std::sort(names.begin(), names.end());
        std::vector<std::string> bodies;
        for (const auto& name : names) {
            std::ifstream file(spool() + "/" + name, std::ios::binary);
            std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            // An entry is one line that describes the request, followed by the body. With no line
            // break, npos + 1 wraps to 0 and the whole text is kept.
            bodies.push_back(text.substr(text.find('\n') + 1));
        }
        return bodies;
    }

    // Empty in a child process, which works in its parent's folder.
    std::optional<testsupport::TemporaryDirectory> state_;
    std::mutex reportsMutex_;
    std::vector<std::string> reports_;
};

TEST_F(URLSessionBackgroundTest, TheRequestIsSpooledBeforeTheTaskIsReturnedAndSentWithTheConfiguredHeaders)
{
    LoopbackHTTPServer server([](const auto&) { return Reply::status(201, "thanks"); });
    auto delegate = std::make_shared<RecordingDelegate>();
    auto session = makeSession(delegate);
    auto request = post(server, R"({"version":5})");
    request.setValue("text/plain", "Content-Type");
    auto task = session->downloadTask(request);

    // The task has not been resumed yet, so the entry was written by downloadTask itself. A
    // process that dies from here on leaves the request on disk.
    EXPECT_EQ(spooledEntries().size(), 1u);
    EXPECT_EQ(task->state(), URLSessionTask::State::suspended);
    EXPECT_EQ(taskCounts(*session), (std::vector<std::size_t>{0, 0, 1}));

    task->resume();
    ASSERT_TRUE(delegate->waitForLines(2));
    auto id = std::to_string(task->taskIdentifier());
    EXPECT_EQ(delegate->lines(), (std::vector<std::string>{"finished " + id + " 201 thanks", "completed " + id}));
    auto received = server.requests().at(0);
    EXPECT_EQ(received.body, R"({"version":5})");
    EXPECT_EQ(received.header("Content-Type"), "text/plain");
    EXPECT_EQ(received.header("Origin"), "https://o.test");
    // The request's own Content-Type must replace the configured one and not be sent beside it.
    EXPECT_EQ(received.headerCount("Content-Type"), 1u);
    EXPECT_TRUE(spooledEntries().empty());
    EXPECT_EQ(taskCounts(*session), (std::vector<std::size_t>{0, 0, 0}));
}

TEST_F(URLSessionBackgroundTest, ServerErrorsRefusedCredentialsAndTransportFailuresKeepTheEntry)
{
    struct Case {
        Reply reply;
        bool isKept;
        std::string delegateLine;
    };
    // Refusals that may pass keep the entry: 5xx, 408, 429, and 401 and 403, where new credentials
    // can help. 400 and 404 are final and 200 is success, so those entries go. An answer that is
    // not HTTP counts as a transport failure and keeps it.
    const std::vector<Case> cases = {
        {Reply::status(503, "busy"), true, "finished 1 503 busy"},
        {Reply::status(500), true, "finished 1 500 "},
        {Reply::status(401, "expired"), true, "finished 1 401 expired"},
        {Reply::status(408), true, "finished 1 408 "},
        {Reply::status(429), true, "finished 1 429 "},
        {Reply::status(403), true, "finished 1 403 "},
        {Reply::status(400, "bad"), false, "finished 1 400 bad"},
        {Reply::status(404), false, "finished 1 404 "},
        {Reply::status(200), false, "finished 1 200 "},
        {Reply::raw("garbage\r\n\r\n"), true, "completed 1 with error"},
    };
    for (const auto& testCase : cases) {
        // A kept entry from the previous row would be sent again by the next session and spoil its
        // lines, so each row starts with an empty spool. The session is new as well, so its task
        // is number 1.
        std::filesystem::remove_all(spool());
        LoopbackHTTPServer server([&](const auto&) { return testCase.reply; });
        auto delegate = std::make_shared<RecordingDelegate>();
        auto session = makeSession(delegate);
        session->downloadTask(post(server, "{}"))->resume();
        ASSERT_TRUE(delegate->waitForLines(testCase.delegateLine.starts_with("finished") ? 2 : 1));
        EXPECT_EQ(delegate->lines().front(), testCase.delegateLine);
        EXPECT_EQ(spooledEntries().size(), testCase.isKept ? 1u : 0u) << testCase.delegateLine;
    }
}

// A refusal for good is reported, with its status, before the entry goes.
TEST_F(URLSessionBackgroundTest, ARefusedRequestIsReportedAndDropped)
{
    LoopbackHTTPServer server([](const auto&) { return Reply::status(400, "bad"); });
    auto delegate = std::make_shared<RecordingDelegate>();
    auto session = makeSession(delegate);
    session->downloadTask(post(server, "{}"))->resume();
    ASSERT_TRUE(delegate->waitForLines(2));
    auto lines = reports();
    // A single report is expected, with the session's identifier in front and the service's status
    // at the end. An entry dropped without one would be a request lost unnoticed.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("[" + identifier + "] Dropped the kept request ")) << lines[0];
    EXPECT_TRUE(lines[0].ends_with(": the service refused it with status 400")) << lines[0];
    EXPECT_TRUE(spooledEntries().empty());
}

// Refused for now, the request is sent again by the same session after a back-off, renewed each
// time, and the answer's Retry-After is waited out; only the service's taking it removes it.
TEST_F(URLSessionBackgroundTest, ARequestRefusedForNowIsRetriedWithBackOffUntilTaken)
{
    std::vector<Reply> replies = {Reply::status(408), Reply::status(429), Reply::status(500), Reply::status(201)};
    // Written out as raw text so that the answer can carry a Retry-After header.
    replies[1] = Reply::raw("HTTP/1.1 429 Too Many Requests\r\nRetry-After: 1\r\nContent-Length: 0\r\n\r\n");
    std::atomic<std::size_t> answered{0};
    std::mutex timesMutex;
    std::vector<std::chrono::steady_clock::time_point> times;
    std::vector<std::size_t> keptWhenAsked;
    LoopbackHTTPServer server([&](const auto&) {
        std::lock_guard lock(timesMutex);
        times.push_back(std::chrono::steady_clock::now());
        // Looks at the spool while the request is being answered, so the four ones expected below
        // show that the entry stays on disk during an attempt as well as between attempts.
        keptWhenAsked.push_back(spooledEntries().size());
        // The index stops at the last reply, so an unexpected fifth request gets a 201 and is
        // caught by the final check instead of throwing here.
        return replies.at(std::min<std::size_t>(answered++, replies.size() - 1));
    });
    std::atomic<int> renewals{0};
    auto delegate = std::make_shared<RecordingDelegate>();
    auto session = makeSession(
        delegate,
        [&](URLRequest request) {
            // The count shows when the preparer runs: the first attempt goes out with "Bearer 0"
            // as written, and the three resends carry 1, 2 and 3.
            request.setValue("Bearer " + std::to_string(++renewals), "Authorization");
            return request;
        },
        [](URLSessionConfiguration& configuration) {
            // A first step of 20 ms keeps the test short and lets the pause of a full second asked
            // for by Retry-After stand out.
            configuration.setRetryBackoff({std::chrono::milliseconds(20), std::chrono::milliseconds(5000)});
        });
    auto request = post(server, "report");
    request.setValue("Bearer 0", "Authorization");
    auto task = session->downloadTask(request);
    EXPECT_TRUE(task->isKept());
    task->resume();

    ASSERT_TRUE(server.waitForRequests(4, std::chrono::seconds(10)));
    // Four attempts, each with a "finished" and a "completed" line.
    ASSERT_TRUE(delegate->waitForLines(8));
    auto received = server.requests();
    std::vector<std::string> tokens;
    for (const auto& each : received) {
        EXPECT_EQ(each.body, "report");
        tokens.push_back(each.header("Authorization").value_or(""));
    }
    EXPECT_EQ(tokens, (std::vector<std::string>{"Bearer 0", "Bearer 1", "Bearer 2", "Bearer 3"}));
    EXPECT_EQ(keptWhenAsked, (std::vector<std::size_t>{1, 1, 1, 1}));
    // The second answer asked for one second. The 50 ms allowed here cover the difference between
    // when an answer is sent and when the wait starts.
    EXPECT_GE(times[2] - times[1], std::chrono::milliseconds(950));
    EXPECT_TRUE(spooledEntries().empty());
    EXPECT_TRUE(reports().empty());
    // Once the service has taken the request nothing may follow it.
    EXPECT_FALSE(server.waitForRequests(5, std::chrono::milliseconds(200)));
}

// However soon the answer asks to be asked again, the next attempt waits the back-off's first step: a
// collector that says "Retry-After: 0" hears from the client once per step, not in a storm. An answer
// past the size bound is a failure like a lost connection: the request stays kept and is sent again.
TEST_F(URLSessionBackgroundTest, ARetryNeverComesSoonerThanTheFirstStepOfTheBackOff)
{
    std::mutex timesMutex;
    std::vector<std::chrono::steady_clock::time_point> times;
    LoopbackHTTPServer server([&](const auto&) {
        std::lock_guard lock(timesMutex);
        times.push_back(std::chrono::steady_clock::now());
        // The second attempt gets a body without end. The session has to stop reading at its size
        // bound and treat the attempt as failed, although the status is 201.
        if (times.size() == 2)
            return Reply::endless(201);
        if (times.size() >= 3)
            return Reply::status(201);
        return Reply::raw("HTTP/1.1 503 Service Unavailable\r\nRetry-After: 0\r\nContent-Length: 0\r\n\r\n");
    });
    auto delegate = std::make_shared<RecordingDelegate>();
    auto session = makeSession(delegate, {}, [](URLSessionConfiguration& configuration) {
        // Both values are one second, so the pause is the same after the first and the second
        // failure.
        configuration.setRetryBackoff({std::chrono::milliseconds(1000), std::chrono::milliseconds(1000)});
    });
    session->downloadTask(post(server, "event"))->resume();
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_FALSE(server.waitForRequests(2, std::chrono::milliseconds(800)));
    ASSERT_TRUE(server.waitForRequests(3, std::chrono::seconds(10)));
    // The 503 gives two lines, the endless answer one and the final 201 two. The third line is
    // therefore the failure checked below.
    ASSERT_TRUE(delegate->waitForLines(5));
    // The server's handler writes times under this mutex on its own thread.
    std::lock_guard lock(timesMutex);
    EXPECT_GE(times[1] - times[0], std::chrono::milliseconds(950));
    EXPECT_GE(times[2] - times[1], std::chrono::milliseconds(950));
    auto lines = delegate->lines();
    EXPECT_TRUE(lines[2].starts_with("completed ") && lines[2].ends_with(" with error")) << lines[2];
    EXPECT_TRUE(spooledEntries().empty());
    EXPECT_TRUE(reports().empty());
}

// Past its limits the spool keeps the newest entries and reports each one it drops; entries older
// than the age limit are dropped by the next session and not sent.
TEST_F(URLSessionBackgroundTest, TheSpoolIsBoundedByCountBytesAndAge)
{
    LoopbackHTTPServer server([](const auto&) { return Reply::stall(); });
    {
        auto session = makeSession(std::make_shared<RecordingDelegate>(), {}, [](URLSessionConfiguration& configuration) {
            // At most three entries, one mebibyte and 30 days. The count is the bound that takes
            // effect here.
            configuration.setSpoolLimits({3, 1 << 20, std::chrono::hours(24 * 30)});
        });
        // None of these tasks is resumed, since writing the entry is enough to make the limits
        // apply. Events 1 and 2 go as the fourth and fifth arrive, which gives two reports.
        for (int i = 1; i <= 5; ++i)
            session->downloadTask(post(server, "event " + std::to_string(i)));
        EXPECT_EQ(keptBodies(), (std::vector<std::string>{"event 3", "event 4", "event 5"}));
        auto lines = reports();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_NE(lines[0].find("the spool keeps at most 3 requests"), std::string::npos) << lines[0];

        std::string big(600, 'x');
        session->downloadTask(post(server, big));
        std::filesystem::remove_all(spool());
    }
    {
        auto session = makeSession(std::make_shared<RecordingDelegate>(), {}, [](URLSessionConfiguration& configuration) {
            // Now the bytes decide: two bodies of 600 exceed 1000 although 100 entries would be
            // allowed, so the older one goes.
            configuration.setSpoolLimits({100, 1000, std::chrono::hours(24 * 30)});
        });
        session->downloadTask(post(server, std::string(600, 'a')));
        session->downloadTask(post(server, std::string(600, 'b')));
        EXPECT_EQ(keptBodies(), (std::vector<std::string>{std::string(600, 'b')}));
    }
    // An entry written 31 days ago.
    auto names = spooledEntries();
    ASSERT_EQ(names.size(), 1u);
    auto old = std::chrono::system_clock::now() - std::chrono::hours(24 * 31);
    char name[96];
    // The age is given through the name, a time in nanoseconds padded to 20 digits. Renaming
    // leaves the file's own times as they are, so the spool must be judging age by the name.
    std::snprintf(name, sizeof name, "%020lld-1-000000.request",
                  static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(old.time_since_epoch()).count()));
    std::filesystem::rename(spool() + "/" + names[0], spool() + "/" + name);
    std::size_t before = reports().size();
    // Made without limits of its own, so the 30 days in the report are the default. The entry has
    // to be gone as soon as the session exists.
    auto session = makeSession(std::make_shared<RecordingDelegate>());
    EXPECT_TRUE(spooledEntries().empty());
    ASSERT_EQ(reports().size(), before + 1);
    EXPECT_NE(reports().back().find("older than 30 days"), std::string::npos) << reports().back();
    // No task was resumed in this test, so a request arriving here could only come from the
    // expired entry.
    EXPECT_FALSE(server.waitForRequests(1, std::chrono::milliseconds(200)));
}

// Consent withdrawn: what is in flight is cancelled, what waits for another attempt is dropped, and
// the spool is emptied; a spool whose session was never made is emptied too.
TEST_F(URLSessionBackgroundTest, DiscardingSendsNothingMoreAndEmptiesTheSpool)
{
    std::atomic<bool> stalls{false};
    LoopbackHTTPServer server([&](const auto&) { return stalls ? Reply::stall() : Reply::status(503); });
    auto delegate = std::make_shared<RecordingDelegate>();
    auto session = makeSession(delegate, {}, [](URLSessionConfiguration& configuration) {
        // Long enough for the first request to be still waiting for its next attempt when the
        // spool is emptied.
        configuration.setRetryBackoff({std::chrono::milliseconds(300), std::chrono::milliseconds(300)});
    });
    session->downloadTask(post(server, "waits"))->resume();
    ASSERT_TRUE(delegate->waitForLines(2));
    // Set before the second request is sent, so that one stays unanswered and is in flight at the
    // moment of discarding.
    stalls = true;
    session->downloadTask(post(server, "in flight"))->resume();
    ASSERT_TRUE(server.waitForRequests(2));
    ASSERT_EQ(spooledEntries().size(), 2u);

    session->discardKeptRequests();
    EXPECT_TRUE(spooledEntries().empty());
    // The wait covers more than two steps of the back-off, so an attempt that survived the
    // discarding would show.
    EXPECT_FALSE(server.waitForRequests(3, std::chrono::milliseconds(700)));
    // Ends the first session, so the part below starts with the spool free for another one.
    session.reset();

    {
        auto later = makeSession(std::make_shared<RecordingDelegate>());
        later->downloadTask(post(server, "kept"));
    }
    ASSERT_EQ(spooledEntries().size(), 1u);
    // Works by identifier with no session alive, as when consent is withdrawn before a session was
    // made.
    URLSession::discardKeptRequests(identifier);
    EXPECT_TRUE(spooledEntries().empty());
}

TEST_F(URLSessionBackgroundTest, ANewSessionSendsTheKeptEntriesAgainAndListsThemUntilAnswered)
{
    std::atomic<int> status{503};
    LoopbackHTTPServer server([&](const auto&) {
        Reply reply = Reply::status(status);
        // Keeps the resent requests unanswered for 300 ms. Without the delay they could be done
        // before taskCounts asks for them.
        reply.delay = std::chrono::milliseconds(300);
        return reply;
    });
    {
        auto delegate = std::make_shared<RecordingDelegate>();
        auto session = makeSession(delegate);
        session->downloadTask(post(server, "first"))->resume();
        ASSERT_TRUE(delegate->waitForLines(2));
        // Never resumed: still written, so the next session sends it.
        session->downloadTask(post(server, "second"));
    }
    // One entry was refused with 503 and the other not sent at all; for the next session both are
    // simply kept requests.
    ASSERT_EQ(spooledEntries().size(), 2u);

    status = 201;
    auto delegate = std::make_shared<RecordingDelegate>();
    auto session = makeSession(delegate);
    // The new session has resumed the kept entries by itself and lists them as download tasks,
    // though nobody here made a task.
    EXPECT_EQ(taskCounts(*session), (std::vector<std::size_t>{0, 0, 2}));
    ASSERT_TRUE(delegate->waitForLines(4));
    // One request from the first session and two from this one.
    ASSERT_TRUE(server.waitForRequests(3));
    // The order in which the two kept requests arrive is not fixed, so the bodies are compared
    // without it.
    std::multiset<std::string> bodies;
    for (const auto& request : server.requests())
        bodies.insert(request.body);
    EXPECT_EQ(bodies, (std::multiset<std::string>{"first", "first", "second"}));
    EXPECT_TRUE(spooledEntries().empty());
}

// A kept request goes out as the preparer renews it; one it cannot renew stays kept and unsent.
TEST_F(URLSessionBackgroundTest, KeptEntriesAreSentAsTheResendPreparerRenewsThem)
{
    std::atomic<int> status{401};
    LoopbackHTTPServer server([&](const auto&) { return Reply::status(status); });
    {
        auto delegate = std::make_shared<RecordingDelegate>();
        auto session = makeSession(delegate);
        auto request = post(server, "report");
        request.setValue("Bearer old", "Authorization");
        session->downloadTask(request)->resume();
        ASSERT_TRUE(delegate->waitForLines(2));
    }
    ASSERT_EQ(spooledEntries().size(), 1u);
    {
        auto delegate = std::make_shared<RecordingDelegate>();
        // A preparer that throws means the request cannot be renewed now. The entry is then not
        // listed as a task and not sent, but it remains for a later session.
        auto session = makeSession(delegate, [](URLRequest) -> URLRequest { throw std::runtime_error("no key"); });
        EXPECT_EQ(taskCounts(*session), (std::vector<std::size_t>{0, 0, 0}));
    }
    // Still the single request of the first session, so the old token was not sent a second time.
    EXPECT_EQ(server.requests().size(), 1u);
    ASSERT_EQ(spooledEntries().size(), 1u);

    status = 201;
    auto delegate = std::make_shared<RecordingDelegate>();
    auto session = makeSession(delegate, [](URLRequest request) {
        request.setValue("Bearer new", "Authorization");
        return request;
    });
    ASSERT_TRUE(delegate->waitForLines(2));
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].header("Authorization"), "Bearer old");
    EXPECT_EQ(requests[1].header("Authorization"), "Bearer new");
    // The new token must take the place of the stored one, since the entry was written with an
    // Authorization header.
    EXPECT_EQ(requests[1].headerCount("Authorization"), 1u);
    EXPECT_EQ(requests[1].body, "report");
    EXPECT_TRUE(spooledEntries().empty());
}

// A writer killed between making its temporary file and naming it leaves the file behind.
TEST_F(URLSessionBackgroundTest, ANewSessionClearsStaleTemporariesAndKeepsTheEntries)
{
    LoopbackHTTPServer server([](const auto&) { return Reply::stall(); });
    {
        auto delegate = std::make_shared<RecordingDelegate>();
        auto session = makeSession(delegate);
        session->downloadTask(post(server, "kept"));
    }
    // Stands in for the file such a writer leaves. Its leading ".tmp-" sets it apart from entries,
    // which end in ".request".
    std::ofstream(spool() + "/.tmp-1234567") << "half a request";
    ASSERT_EQ(spooledEntries().size(), 2u);

    auto delegate = std::make_shared<RecordingDelegate>();
    auto session = makeSession(delegate);
    auto entries = spooledEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries.front().ends_with(".request")) << entries.front();
    // The clearing must spare the real entry, which is still sent.
    EXPECT_TRUE(server.waitForRequests(1));
}

TEST_F(URLSessionBackgroundTest, ACancelledTaskDropsItsEntry)
{
    LoopbackHTTPServer server([](const auto&) { return Reply::stall(); });
    auto delegate = std::make_shared<RecordingDelegate>();
    auto session = makeSession(delegate);
    auto task = session->downloadTask(post(server, "{}"));
    task->resume();
    // Waits until the request is in flight, so the cancelling hits a running transfer and not one
    // that has yet to start.
    ASSERT_TRUE(server.waitForRequests(1));
    task->cancel();
    ASSERT_TRUE(delegate->waitForLines(1));
    EXPECT_EQ(delegate->lines().front(), "completed 1 with error");
    // Cancelling is a decision to give the request up, unlike a lost connection, which keeps the
    // entry.
    EXPECT_TRUE(spooledEntries().empty());
}

TEST_F(URLSessionBackgroundTest, AnEntryHeldByAnotherSessionIsNotSentTwice)
{
    LoopbackHTTPServer server([](const auto&) { return Reply::stall(); });
    auto first = makeSession(std::make_shared<RecordingDelegate>());
    first->downloadTask(post(server, "{}"))->resume();
    // The first session now has the entry in flight, and it stays alive to the end of the test, so
    // its claim on the entry does too.
    ASSERT_TRUE(server.waitForRequests(1));

    auto second = makeSession(std::make_shared<RecordingDelegate>());
    // The second session shares the folder but must pass over the entry: it neither lists it as a
    // task nor sends it.
    EXPECT_EQ(taskCounts(*second), (std::vector<std::size_t>{0, 0, 0}));
    EXPECT_FALSE(server.waitForRequests(2, std::chrono::milliseconds(300)));
}

// An entry this spool did not write as a request (bytes of no form, a pipe, a link to a device, headers nested
// far deeper than any it writes, more than the spool's bytes) is renamed out of the listing with a report that
// names it, and never sent. Reading it never waits on a pipe nor reads on into a device.
TEST_F(URLSessionBackgroundTest, AnEntryThatCannotBeReadIsSetAsideWithAReportAndNeverSent)
{
    LoopbackHTTPServer server([](const auto&) { return Reply::status(201); });
    // The start of a valid description line, up to the value of "headers". Cases that use it are
    // therefore judged by what follows and not by a broken beginning.
    const std::string head = R"({"url":")" + server.baseURL() + R"(/c","method":"POST","timeout":5,)" +
                             R"("reloadIgnoringCache":false,"hasBody":true,"headers":)";
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
        const char* reason;
    };
    // The nested case has 200,000 brackets, which stays below the 300,000 bytes set further down,
    // so it is refused for its form. The last case has 400,000 bytes of body and is refused for
    // its size before its form matters.
    const std::vector<Case> cases = {
        {"random bytes", [](const std::string& path) { std::ofstream(path, std::ios::binary) << "\x93\x01\xffno\nform"; },
         "not a request in the form this spool writes"},
        {"a pipe nobody writes to", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         "not a regular file"},
        {"a link to /dev/zero", [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); },
         "not a regular file"},
        {"headers nested 100,000 deep",
         [&](const std::string& path) {
             std::ofstream(path, std::ios::binary) << head + std::string(100000, '[') + std::string(100000, ']') + "}\nbody";
         },
         "not a request in the form this spool writes"},
        {"more than the spool's bytes",
         [&](const std::string& path) { std::ofstream(path, std::ios::binary) << head + "[]}\n" + std::string(400000, 'x'); },
         "larger than 300000 bytes"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        std::filesystem::remove_all(spool());
        // No session has made the folder yet, and the entry has to be there before the session
        // starts.
        std::filesystem::create_directories(spool());
        char name[96];
        auto now = std::chrono::system_clock::now().time_since_epoch();
        // The name has the form of a real entry with the current time, so the session takes it up
        // and does not drop it for its age.
        std::snprintf(name, sizeof name, "%020lld-1-000000.request",
                      static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
        testCase.make(spool() + "/" + name);
        std::size_t before = reports().size();
        auto session = makeSession(std::make_shared<RecordingDelegate>(), {}, [](URLSessionConfiguration& configuration) {
            configuration.setSpoolLimits({100, 300000, std::chrono::hours(24 * 30)});
        });
        // Set aside and not deleted: the file remains under a name that no longer ends in
        // ".request", so later sessions do not take it for an entry.
        EXPECT_EQ(spooledEntries(), std::vector<std::string>{std::string(name) + ".unreadable"});
        auto lines = reports();
        ASSERT_EQ(lines.size(), before + 1);
        // The report gives the old name, the new name and the reason, so the file can be found
        // again.
        EXPECT_EQ(lines.back(), "[" + identifier + "] Set aside the kept request " + name + " as " + name +
                                    ".unreadable: it is " + testCase.reason);
        EXPECT_EQ(taskCounts(*session), (std::vector<std::size_t>{0, 0, 0}));
    }
    // The server would answer 201 at once, so silence shows that none of the five entries was
    // sent.
    EXPECT_FALSE(server.waitForRequests(1, std::chrono::milliseconds(200)));

    // Listing the kept descriptions passes over a pipe written in after the session started.
    auto session = makeSession(std::make_shared<RecordingDelegate>());
    // Opening a pipe that has no writer for plain reading blocks, so a listing that did so would
    // hang here.
    ASSERT_EQ(::mkfifo((spool() + "/00000000000000000001-1-000000.request").c_str(), 0600), 0);
    EXPECT_FALSE(session->keepsRequestDescribed("report"));
}

// Run only as a child of the test below: with "crash", its delegate ends the process while it holds the
// answer's file; with "start", it only starts a background session.
TEST_F(URLSessionBackgroundTest, DownloadChild)
{
    const char* role = std::getenv("ONDRIX_DOWNLOAD_CHILD");
    if (!role)
        GTEST_SKIP() << "helper of AnAnswersFileGoesWhenTheCallEndsAndWhatADeadProcessLeftGoesAtTheNextStart";
    struct Crashing : URLSessionDelegate {
        // Leaves without destructors or exit handlers, so the answer's file stays behind as after
        // a crash. The parent expects the 3 and so knows that the delegate was reached.
        void urlSessionDidFinishDownloadingTo(URLSessionDownloadTask&, const URL&) override { _exit(3); }
    };
    if (std::string(role) != "crash") {
        // A spool of its own, which holds nothing to send.
        URLSession session(URLSessionConfiguration::background(identifier + "-start"));
        // Starting the session is the whole job, since the clearing of old files happens then.
        _exit(0);
    }
    auto delegate = std::make_shared<Crashing>();
    auto session = std::make_shared<URLSession>(URLSessionConfiguration::background(identifier), delegate);
    URLRequest request(*URL::URLWithString(std::getenv("ONDRIX_DOWNLOAD_CHILD_URL")),
                       URLRequest::CachePolicy::useProtocolCachePolicy, 5);
    request.setHTTPMethod("POST");
    session->downloadTask(request)->resume();
    // The delegate is expected to end the process long before this. The 4 below tells the parent
    // that no answer came.
    std::this_thread::sleep_for(std::chrono::seconds(20));
    _exit(4);
}

TEST_F(URLSessionBackgroundTest, AnAnswersFileGoesWhenTheCallEndsAndWhatADeadProcessLeftGoesAtTheNextStart)
{
    LoopbackHTTPServer server([](const auto&) { return Reply::status(201, "the answer"); });
    testsupport::TemporaryDirectory temporary;
    const std::string folder = temporary.path();
    const char* previous = std::getenv("TMPDIR");
    // Copied into a string, because the pointer from getenv may no longer be valid once the
    // variable is set again.
    std::optional<std::string> kept = previous ? std::optional<std::string>(previous) : std::nullopt;
    // Sends download files to a folder of the test's own, so files of other programs cannot
    // disturb the lists below. The child processes inherit it.
    setenv("TMPDIR", folder.c_str(), 1);

    auto delegate = std::make_shared<RecordingDelegate>();
    auto session = makeSession(delegate);
    session->downloadTask(post(server, "{}"))->resume();
    ASSERT_TRUE(delegate->waitForLines(2));
    EXPECT_EQ(delegate->lines().front(), "finished 1 201 the answer");
    // The delegate has read the file and the call is over, so nothing may be left.
    EXPECT_TRUE(namesIn(folder, "ondrix-download-").empty());

    ASSERT_EQ(runChild("DownloadChild", {{"ONDRIX_DOWNLOAD_CHILD", "crash"},
                                         {"ONDRIX_DOWNLOAD_CHILD_URL", server.baseURL() + "/c"}}),
              3);
    auto left = namesIn(folder, "ondrix-download-");
    ASSERT_EQ(left.size(), 1u);
    // Beside it: one a live process holds, and one too young to tell from a file its process has not locked yet.
    int held = ::open((folder + "/ondrix-download-held").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(held, 0);
    // The lock lasts as long as this descriptor is open, so the file looks like one in use by a
    // live process.
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    std::ofstream(folder + "/ondrix-download-young") << "answer";
    for (const std::string& name : {left[0], std::string("ondrix-download-held")}) {
        // Both files are made two minutes old. The held one is then protected by its lock alone
        // and the abandoned one by nothing, while the young file keeps its fresh time.
        struct timespec old[2] = {{time(nullptr) - 120, 0}, {time(nullptr) - 120, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, (folder + "/" + name).c_str(), old, 0), 0);
    }

    EXPECT_EQ(runChild("DownloadChild", {{"ONDRIX_DOWNLOAD_CHILD", "start"}}), 0);
    // The abandoned file is the one that went: a file is cleared if it is old and nobody holds its
    // lock.
    EXPECT_EQ(namesIn(folder, "ondrix-download-"),
              (std::vector<std::string>{"ondrix-download-held", "ondrix-download-young"}));
    ::close(held);
    // The variable belongs to the whole process, so later tests must find it as it was, including
    // not set at all.
    if (kept)
        setenv("TMPDIR", kept->c_str(), 1);
    else
        unsetenv("TMPDIR");
}

// Run only as the child of the test below: sends one spooled request to the address in the
// environment and waits to be killed.
TEST_F(URLSessionBackgroundTest, SpoolChild)
{
    const char* address = std::getenv("ONDRIX_SPOOL_CHILD_URL");
    if (!isSpoolChild())
        GTEST_SKIP() << "helper of SpoolSurvivesAKilledProcess";
    auto session = makeSession(std::make_shared<RecordingDelegate>());
    // A long timeout, so the request is still waiting for its answer when the process is killed.
    URLRequest request(*URL::URLWithString(address), URLRequest::CachePolicy::useProtocolCachePolicy, 60);
    request.setHTTPMethod("POST");
    request.setHTTPBody(Data(std::string_view("from the killed process")));
    session->downloadTask(request)->resume();
    // pause returns after a handled signal, hence the loop. The process is meant to end by
    // SIGKILL, which gives it no chance to tidy its spool.
    for (;;)
        pause();
}

TEST_F(URLSessionBackgroundTest, SpoolSurvivesAKilledProcessAndIsDeliveredByTheNextSession)
{
    std::atomic<bool> answering{false};
    // Stalls while the child lives, so its request is sent but not answered and the entry has to
    // stay.
    LoopbackHTTPServer server([&](const auto&) { return answering ? Reply::status(201) : Reply::stall(); });
    std::string address = server.baseURL() + "/c";

    // Does not use runChild, which waits for the child to end; this child ends only when the
    // parent kills it.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setenv("ONDRIX_SPOOL_CHILD_URL", address.c_str(), 1);
        if (int quiet = open("/dev/null", O_WRONLY); quiet >= 0)
            dup2(quiet, STDOUT_FILENO);
        execl("/proc/self/exe", "/proc/self/exe", "--gtest_filter=URLSessionBackgroundTest.SpoolChild", nullptr);
        _exit(127);
    }
    // The result is kept and checked after the kill. Asserting here would leave the child running
    // when no request came.
    bool sent = server.waitForRequests(1, std::chrono::seconds(20));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(sent);
    // Shows that the child died by the signal and did not leave by itself, so the entry was not
    // left by an orderly exit.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(spooledEntries().size(), 1u);

    // Set before the session is made, because the session sends kept entries as soon as it starts.
    answering = true;
    auto delegate = std::make_shared<RecordingDelegate>();
    auto session = makeSession(delegate);
    ASSERT_TRUE(delegate->waitForLines(2));
    // The 201 has an empty body, so the line ends in a blank.
    EXPECT_EQ(delegate->lines().front(), "finished 1 201 ");
    ASSERT_TRUE(server.waitForRequests(2));
    // Index 0 is the request from the killed child. The second one must carry the same body, read
    // back from disk.
    EXPECT_EQ(server.requests().at(1).body, "from the killed process");
    EXPECT_TRUE(spooledEntries().empty());
}

}  // namespace

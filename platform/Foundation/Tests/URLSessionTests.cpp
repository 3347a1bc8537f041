/*
 * Runs URL sessions against small loopback servers and checks what the client reports and, in
 * several tests, what reached the server. Most tests build a request, hand it to a helper that
 * starts a data task and blocks until its completion handler fires, then inspect the data,
 * response and error it delivered. Errors arrive as exception pointers, so a second helper
 * rethrows them to get at the code. Tests that cancel, or that use the publisher, drive the task
 * or subscription themselves because they must act while it is in flight. The timing tests compare
 * elapsed time with bounds on a steady clock.
 */
#include "Foundation/URLError.h"
#include "Foundation/URLSession.h"

#include "TestSupport/LoopbackHTTPServer.h"
#include "TestSupport/LoopbackTLSServer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <future>

namespace {

using testsupport::LoopbackHTTPServer;
using Reply = LoopbackHTTPServer::Reply;

// The three values a completion handler receives, kept together so they can pass through one
// promise. A null error means the load succeeded; the failure tests expect the data to be empty.
struct Outcome {
    std::optional<Data> data;
    std::shared_ptr<URLResponse> response;
    std::exception_ptr error;
};

// The default timeout of 5 seconds is shorter than the 10 seconds the loading helper waits, so a
// request that stalls should report its own time-out before the helper's check fails. The path is
// appended to the base URL as it is, so it has to bring its leading slash.
URLRequest postRequest(const LoopbackHTTPServer& server, const std::string& path, double timeout = 5)
{
    URLRequest request(*URL::URLWithString(server.baseURL() + path), URLRequest::CachePolicy::useProtocolCachePolicy,
                       timeout);
    request.setHTTPMethod("POST");
    request.setAllHTTPHeaderFields({{"Accept", "application/json"}, {"Content-Type", "application/json"}});
    request.setHTTPBody(Data(std::string_view(R"({"a":1})")));
    return request;
}

// Turns the asynchronous task into a blocking call. The handler writes to a promise on this stack
// frame, and the final get keeps the frame alive until that value is there.
Outcome load(URLRequest request, std::shared_ptr<URLSession> session = URLSession::shared())
{
    std::promise<Outcome> promise;
    auto task = session->dataTask(std::move(request), [&](std::optional<Data> data, std::shared_ptr<URLResponse> response,
                                                          std::exception_ptr error) {
        promise.set_value({std::move(data), std::move(response), error});
    });
    task->resume();
    // Taking the future after the task has started is fine: a promise keeps a value that was set
    // earlier, so a handler that has already run loses nothing.
    auto future = promise.get_future();
    EXPECT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    return future.get();
}

// Gives an empty optional both for no error and for an exception of another type. Comparing the
// result with an expected code therefore fails in either case, instead of throwing out of the
// test.
std::optional<URLError::Code> urlErrorCode(std::exception_ptr error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const URLError& urlError) {
        return urlError.code();
    } catch (...) {
    }
    return std::nullopt;
}

TEST(URLSessionTest, PostsTheRequestAsItIsAndDeliversTheHTTPAnswer)
{
    LoopbackHTTPServer server([](const auto&) { return Reply::status(201, R"({"id":7})"); });
    Outcome outcome = load(postRequest(server, "/issues"));

    ASSERT_FALSE(outcome.error);
    auto http = std::dynamic_pointer_cast<HTTPURLResponse>(outcome.response);
    ASSERT_TRUE(http);
    EXPECT_EQ(http->statusCode(), 201);
    // HTTP field names are case-insensitive, so the lower-case name has to find the field however
    // the server spelled it.
    EXPECT_EQ(http->valueForHTTPHeaderField("content-type"), "application/json");
    EXPECT_EQ(outcome.data->view(), R"({"id":7})");

    ASSERT_EQ(server.requests().size(), 1u);
    auto request = server.requests().front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/issues");
    EXPECT_EQ(request.body, R"({"a":1})");
    EXPECT_EQ(request.headerCount("Accept"), 1u);
    EXPECT_EQ(request.header("Accept"), "application/json");
    EXPECT_EQ(request.headerCount("Content-Type"), 1u);
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    // curl can add these two fields by itself, Expect for some bodies and Accept-Encoding when
    // decompression is on. Zero occurrences shows that the server got only what the request asked
    // for in this respect.
    EXPECT_EQ(request.headerCount("Expect"), 0u);
    EXPECT_EQ(request.headerCount("Accept-Encoding"), 0u);
}

TEST(URLSessionTest, StatusesOtherThanSuccessAreAnswersNotErrors)
{
    LoopbackHTTPServer server([](const auto&) { return Reply::status(500, "broken"); });
    Outcome outcome = load(postRequest(server, "/x"));
    ASSERT_FALSE(outcome.error);
    EXPECT_EQ(std::dynamic_pointer_cast<HTTPURLResponse>(outcome.response)->statusCode(), 500);
}

TEST(URLSessionTest, AnswersThatAreNotHTTPAreBadServerResponses)
{
    // Each reply breaks the status line in its own way: "hello there" has no HTTP version, and
    // "HTTP/1.1 abc" has no numeric status code. The raw text is the failure message, so a failing
    // case can be told from the others.
    for (std::string raw : {"hello there\r\n\r\n", "", "HTTP/1.1 abc\r\n\r\n"}) {
        LoopbackHTTPServer server([raw](const auto&) { return Reply::raw(raw); });
        Outcome outcome = load(postRequest(server, "/x"));
        EXPECT_EQ(urlErrorCode(outcome.error), URLError::Code::badServerResponse) << raw;
        EXPECT_FALSE(outcome.data);
    }
}

TEST(URLSessionTest, AStallingServerRunsIntoTheIdleTimeout)
{
    LoopbackHTTPServer server([](const auto&) { return Reply::stall(); });
    // Taken before the load, so the measured span covers the whole wait and cannot come out
    // shorter than the 300 ms timeout if that timeout was honoured.
    auto started = std::chrono::steady_clock::now();
    Outcome outcome = load(postRequest(server, "/x", 0.3));
    EXPECT_EQ(urlErrorCode(outcome.error), URLError::Code::timedOut);
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(300));
}

TEST(URLSessionTest, ASlowButSteadyAnswerIsNotTimedOut)
{
    LoopbackHTTPServer server([](const auto&) {
        Reply reply = Reply::status(201, "{}");
        // A delay of 100 ms against a timeout of 500 ms leaves room for a slow machine.
        reply.delay = std::chrono::milliseconds(100);
        return reply;
    });
    Outcome outcome = load(postRequest(server, "/x", 0.5));
    EXPECT_FALSE(outcome.error);
}

// The process's peak resident memory so far, in KiB.
long peakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:"))
            return std::stol(line.substr(6));
    // Without such a line both readings are 0, so their difference is 0 and the memory check
    // passes without measuring anything.
    return 0;
}

// An answer's body is bounded: past the bound the transfer stops and the request fails, whether the
// answer says its length or never ends; one at the bound is whole.
TEST(URLSessionTest, AnAnswerPastTheSizeBoundFailsAndStopsTheTransfer)
{
    const std::size_t bound = URLSession::maximumAnswerSize;
    struct Case {
        const char* name;
        Reply reply;
        std::optional<std::size_t> received;  // none: fails as too large
    };
    // The first two cases differ by a single byte, which pins the bound as inclusive. The endless
    // 503 shows that an error status gets no exemption from it.
    const std::vector<Case> cases = {
        {"at the bound", Reply::status(201, std::string(bound, 'a')), bound},
        {"one byte past it", Reply::status(201, std::string(bound + 1, 'a')), std::nullopt},
        {"a body that never ends", Reply::endless(201), std::nullopt},
        {"an error status that never ends", Reply::endless(503), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHTTPServer server([&](const auto&) { return c.reply; });
        // The peak is a high-water mark for the whole process, so the later subtraction shows only
        // growth beyond anything reached before this case.
        long peakBefore = peakResidentKiB();
        Outcome outcome = load(postRequest(server, "/issues"));
        if (c.received) {
            ASSERT_FALSE(outcome.error);
            EXPECT_EQ(outcome.data->count(), *c.received);
            continue;
        }
        EXPECT_EQ(urlErrorCode(outcome.error), URLError::Code::dataLengthExceedsMaximum);
        EXPECT_FALSE(outcome.data);
        try {
            std::rethrow_exception(outcome.error);
        } catch (const URLError& error) {
            // The text is compared literally and spells out the limit, so changing the bound or
            // the wording means changing this line too.
            EXPECT_STREQ(error.what(), "The server\u2019s answer is too large (more than 1 MiB).");
        }
        // What the socket buffers held besides the bound; nowhere near the gigabytes of a body kept whole.
        EXPECT_LT(server.bodyBytesSent(), 64u << 20);
        // Both readings are in KiB, so 32 * 1024 allows 32 MiB of growth.
        EXPECT_LT(peakResidentKiB() - peakBefore, 32 * 1024);
    }
}

// A service that sends a little now and then neither holds a request for ever nor past its deadline:
// below the minimum rate for the request's timeout interval, or past the session's resource timeout,
// it ends with the time-out error.
TEST(URLSessionTest, ATricklingAnswerEndsAtTheMinimumRateOrTheDeadline)
{
    struct Case {
        const char* name;
        Reply reply;
        double requestTimeout;
        double resourceTimeout;
        // Less a little: curl's clock is its own.
        std::chrono::milliseconds earliest;
    };
    using std::chrono::milliseconds;
    // In each case one limit is set to strike long before the other. The first has a 1 s request
    // timeout under a 300 s deadline; the second has a 1.5 s deadline under a 5 s request timeout
    // and a rate high enough to pass. Each lower bound sits 100 ms under the limit expected to
    // strike.
    const std::vector<Case> cases = {
        // 10 bytes a second, each well within the idle timeout: 100 s for the whole body.
        {"below the minimum rate", Reply::trickle(201, 1000, 1, milliseconds(100)), 1, 300, milliseconds(900)},
        // 3,000 bytes a second, above the minimum rate: 300 s for the whole body.
        {"past the deadline", Reply::trickle(201, 900'000, 300, milliseconds(100)), 5, 1.5, milliseconds(1400)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHTTPServer server([&](const auto&) { return c.reply; });
        auto configuration = URLSessionConfiguration::defaultSessionConfiguration();
        configuration.setTimeoutIntervalForResource(c.resourceTimeout);
        // The resource timeout belongs to the configuration, not the request, so each case needs a
        // session of its own, built after the value is set.
        auto session = std::make_shared<URLSession>(configuration);
        auto started = std::chrono::steady_clock::now();
        Outcome outcome = load(postRequest(server, "/issues", c.requestTimeout), session);
        auto took = std::chrono::steady_clock::now() - started;
        EXPECT_EQ(urlErrorCode(outcome.error), URLError::Code::timedOut);
        // Rethrowing needs a non-null pointer, and the expectation above does not stop the test
        // when it fails.
        if (outcome.error) {
            try {
                std::rethrow_exception(outcome.error);
            } catch (const std::exception& error) {
                EXPECT_STREQ(error.what(), "The request timed out.");
            }
        }
        EXPECT_GE(took, c.earliest);
        // The slack of 4 seconds gives at most 4.9 s and 5.4 s, far below the 100 s and 300 s the
        // full bodies would take.
        EXPECT_LT(took, c.earliest + std::chrono::seconds(4));
    }
}

TEST(URLSessionTest, ARefusedConnectionCannotConnectToHost)
{
    // Declared outside the block so the address outlives the server. Once the block ends, the
    // server is destroyed and nothing is expected to listen on that port.
    std::string address;
    {
        LoopbackHTTPServer server([](const auto&) { return Reply::status(201); });
        address = server.baseURL();
    }
    URLRequest request(*URL::URLWithString(address + "/x"));
    EXPECT_EQ(urlErrorCode(load(request).error), URLError::Code::cannotConnectToHost);
}

// The server's certificate is self-signed: the handshake is tried and refused by the client, and no
// request reaches the server.
TEST(URLSessionTest, ASelfSignedServerIsNotTrusted)
{
    testsupport::LoopbackTLSServer server;
    URLRequest request(*URL::URLWithString(server.baseURL() + "/crashReports"));
    request.setHTTPMethod("POST");
    request.setHTTPBody(Data(std::string_view("{}")));
    auto outcome = load(request);
    EXPECT_FALSE(outcome.response);
    EXPECT_EQ(urlErrorCode(outcome.error), URLError::Code::serverCertificateUntrusted);
    // One try and no completion tells a refused certificate from a connection that was never made,
    // and also rules out a second attempt.
    EXPECT_EQ(server.handshakesTried(), 1);
    EXPECT_EQ(server.handshakesCompleted(), 0);
}

TEST(URLSessionTest, OnlyHTTPAndHTTPSAreLoaded)
{
    // The URL itself is well formed, so it is the scheme that has to be turned down.
    URLRequest request(*URL::URLWithString("file:///etc/passwd"));
    EXPECT_EQ(urlErrorCode(load(request).error), URLError::Code::unsupportedURL);
}

TEST(URLSessionTest, CancelledTaskCompletesWithCancelled)
{
    LoopbackHTTPServer server([](const auto&) { return Reply::stall(); });
    std::promise<Outcome> promise;
    auto task = URLSession::shared()->dataTask(postRequest(server, "/x"),
                                               [&](auto data, auto response, auto error) {
                                                   promise.set_value({data, response, error});
                                               });
    EXPECT_EQ(task->state(), URLSessionDataTask::State::suspended);
    task->resume();
    // Cancelling only after the request has arrived makes this a test of a running transfer, not
    // of a task that had yet to start.
    ASSERT_TRUE(server.waitForRequests(1));
    task->cancel();
    auto outcome = promise.get_future().get();
    EXPECT_EQ(urlErrorCode(outcome.error), URLError::Code::cancelled);
    // The promise is fulfilled inside the handler, so this may run before the handler returns. The
    // task must therefore already count as completed when it calls its handler.
    EXPECT_EQ(task->state(), URLSessionDataTask::State::completed);
}

TEST(URLSessionTest, TaskIdentifiersCountUpInASession)
{
    // A fresh session, because numbers in the shared one would depend on the tests that ran
    // before. Neither task is resumed: identifiers are given at creation.
    URLSession session;
    URLRequest request(*URL::URLWithString("http://127.0.0.1:9/"));
    auto first = session.dataTask(request, [](auto, auto, auto) {});
    auto second = session.dataTask(request, [](auto, auto, auto) {});
    EXPECT_EQ(first->taskIdentifier(), 1u);
    EXPECT_EQ(second->taskIdentifier(), 2u);
}

TEST(URLSessionTest, APublisherDeliversValueThenFinishAndNothingOnceCancelled)
{
    LoopbackHTTPServer server([](const LoopbackHTTPServer::Request& request) {
        if (request.target == "/slow") {
            Reply reply = Reply::status(201, "late");
            reply.delay = std::chrono::milliseconds(200);
            return reply;
        }
        return Reply::status(201, "ok");
    });
    auto session = URLSession::shared();

    std::promise<std::vector<std::string>> finished;
    // Both closures hold this list, and the completion closure copies it into the promise. The
    // result thus records the order of events: "ok" first, then "finished".
    auto events = std::make_shared<std::vector<std::string>>();
    AnyCancellable subscription = session->dataTaskPublisher(postRequest(server, "/fast"))
                                      ->sink(
                                          [&, events](std::exception_ptr failure) {
                                              events->push_back(failure ? "failed" : "finished");
                                              finished.set_value(*events);
                                          },
                                          [events](URLSession::DataTaskOutput output) {
                                              events->push_back(std::string(output.data.view()));
                                          });
    EXPECT_EQ(finished.get_future().get(), (std::vector<std::string>{"ok", "finished"}));

    // Atomic because the callbacks may run on another thread than the one reading the count.
    // Values and completions both add to it, so zero rules out either.
    std::atomic<int> deliveries{0};
    AnyCancellable cancelled = session->dataTaskPublisher(postRequest(server, "/slow"))
                                   ->sink([&](std::exception_ptr) { ++deliveries; },
                                          [&](URLSession::DataTaskOutput) { ++deliveries; });
    // The server's count includes the earlier fast request, so two means the slow one has arrived.
    ASSERT_TRUE(server.waitForRequests(2));
    cancelled.cancel();
    // Twice the 200 ms delay of the slow answer, so that a delivery that cancelling failed to stop
    // would have time to show up.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    // Waits for an empty block on the callback queue, to give callbacks queued before it their
    // turn before the count is read.
    session->delegateQueue().sync([] {});
    EXPECT_EQ(deliveries.load(), 0);
}

}  // namespace

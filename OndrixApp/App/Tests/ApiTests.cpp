/*
 * Runs the Api client against a local HTTP service and checks what it sends, how answers and
 * transport errors come back, and what reaches the log. The usual path is a LoopbackService with a
 * chosen answer, an Api on its configuration, and a Submission whose completion catches the
 * outcome; wait() comes before the failure is read. Completions arrive through the main queue, so
 * they stay pending while a test merely sleeps. Crash report tests also share a process-wide
 * switch for background sessions and a state directory on disk; they leave the switch on at their
 * end.
 */
#include "OndrixAppTarget/Real/Api/Api.h"
#include "OndrixAppTarget/Real/Api/TokenGen.h"

#include "ApiTestSupport.h"
#include "../../Tests/TestLogCapture.h"

#include "OndrixApp/App.h"

#include "Crypto/Base64.h"
#include "Crypto/JWTSigner.h"
#include "Foundation/NSClassRegistry.h"
#include "Foundation/URLError.h"
#include "vynFoundationExtensions/StringExtensions.h"
#include "vynTypes/AppError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cctype>
#include <set>

namespace ondrix {
namespace {

using test::LoopbackService;
using test::Submission;
using Reply = LoopbackService::Reply;
using Request = LoopbackService::Request;

// updateValue takes the value first and the key, wrapped in Any, second, so the order of each pair
// is swapped here.
AnyDictionary payloadWith(std::initializer_list<std::pair<const char*, Any>> members)
{
    AnyDictionary payload;
    for (const auto& [key, value] : members)
        payload.updateValue(value, Any(std::string(key)));
    return payload;
}

// Gives a status only for a request failure of the unexpected-status kind. Success, transport
// errors and other kinds come back as nullopt, so comparing the result with a status such as 404
// fails for them.
std::optional<int> unexpectedStatus(const std::optional<Failure>& failure)
{
    const Api::RequestFailure* request = failure ? failure->requestFailure() : nullptr;
    if (request && request->kind() == Api::RequestFailure::Kind::unexpectedStatusCode)
        return request->statusCode();
    return std::nullopt;
}

// Error codes are unique only within their domain, so the domain is compared before the code is
// read as a URLError. A missing failure or one without a platform error gives nullopt.
std::optional<URLError::Code> urlErrorCode(const std::optional<Failure>& failure)
{
    const NSError* error = failure ? failure->platformError() : nullptr;
    if (error && error->domain() == NSURLErrorDomain)
        return URLError::Code(error->code());
    return std::nullopt;
}

TEST(ApiTest, EachSubjectPostsToItsEndpointWithExactlyTheFourHeadersAndASignedToken)
{
    struct Case {
        ApiSubject subject;
        std::string target;
        std::string tokenSubject;
    };
    LoopbackService service;
    // The service is shared by the three rounds and keeps its requests, so the expected count goes
    // 1, 2, 3 and back() is the latest one.
    std::size_t served = 0;
    for (const auto& c : {Case{ApiSubject::report, "/issues", "report"},
                          Case{ApiSubject::feedback, "/feedbacks", "feedback"},
                          Case{ApiSubject::crashReport, "/crashReports", "crashReport"}}) {
        Api api(c.subject, service.configuration(), LoopbackService::userId());
        Submission submission;
        // The caller's version 9 and uid "theirs" collide with members the client sets itself. The
        // body checks below expect 2 and the test user's id, so the client's values win, while "a"
        // goes through unchanged.
        api.submit(payloadWith({{"version", Any::integer(9)}, {"uid", Any::string("theirs")}, {"a", Any::string("b")}}),
                   submission.completion());
        ASSERT_TRUE(submission.wait());
        EXPECT_FALSE(submission.failure) << test::describing(submission.failure);

        auto requests = service.server().requests();
        ASSERT_EQ(requests.size(), ++served);
        const auto& request = requests.back();
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.target, c.target);
        for (const char* name : {"Authorization", "Accept", "Content-Type", "Origin"})
            EXPECT_EQ(request.headerCount(name), 1u) << name;
        // Besides the four, only what HTTP/1.1 itself needs.
        std::set<std::string> names;
        // The pair is bound by value, so lowering the case leaves the received headers alone. The
        // lambda takes unsigned char because tolower is undefined for negative char values.
        for (auto [name, value] : request.headers) {
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
            names.insert(name);
        }
        // Comparing whole sets makes an extra header, such as User-Agent, fail the test as well as
        // a missing one.
        EXPECT_EQ(names, (std::set<std::string>{"accept", "authorization", "content-length", "content-type", "host",
                                                "origin"}));
        EXPECT_EQ(request.header("Accept"), "application/json");
        EXPECT_EQ(request.header("Content-Type"), "application/json");
        EXPECT_EQ(request.header("Origin"), test::testOrigin);

        auto body = test::jsonOf(request.body);
        EXPECT_EQ(body["version"], 2);
        // The comparison above would accept 2.0 too, so the integer type is checked separately.
        EXPECT_TRUE(body["version"].is_number_integer());
        EXPECT_EQ(body["uid"], test::testUserId);
        EXPECT_EQ(body["a"], "b");

        std::string authorization = request.header("Authorization").value_or("");
        ASSERT_TRUE(authorization.starts_with("Bearer "));
        // "Bearer " is seven characters long. What stands before the first dot of the rest is the
        // JWT header in base64url.
        std::string token = authorization.substr(7);
        auto header = base64URLDecoded(token.substr(0, token.find('.')));
        ASSERT_TRUE(header);
        EXPECT_EQ(test::jsonOf(std::string(header->view())), (nlohmann::json{{"alg", "HS256"}, {"typ", "JWT"}}));
        // Verifying with the service's secret proves the signature and yields the claims; the last
        // check of the round shows that another secret yields nothing.
        auto claims = JWTSigner::hs256(SymmetricKey(Data(std::string_view(test::testSecret)))).verify(token);
        ASSERT_TRUE(claims);
        EXPECT_EQ((*claims)["sub"], c.tokenSubject);
        EXPECT_EQ((*claims)["iss"], "ondrix.app.macOS");
        EXPECT_EQ((*claims)["user"], (nlohmann::ordered_json{{"id", test::testUserId}}));
        // The claims are doubles, hence the small tolerance on the 900 second lifetime. The 30
        // seconds on "iat" allow for a slow run between signing and this check.
        EXPECT_NEAR((*claims)["exp"].get<double>() - (*claims)["iat"].get<double>(), 900.0, 1e-3);
        EXPECT_NEAR((*claims)["iat"].get<double>(), Date::now().timeIntervalSince1970(), 30);
        EXPECT_FALSE(JWTSigner::hs256(SymmetricKey(Data(std::string_view("another secret")))).verify(token));
    }
}

TEST(ApiTest, TokensCarryTheirClockTimesAndTheUserObject)
{
    // A fixed clock makes the times predictable. A quarter second is exact in binary, so
    // 1700000000.25 + 900 can be compared with 1700000900.25 without a tolerance, which also shows
    // that fractions are kept.
    TokenGen tokens(900, SymmetricKey(Data(std::string_view(test::testSecret))),
                    [] { return Date::fromTimeIntervalSince1970(1700000000.25); });
    std::string token = tokens.makeToken(ApiSubject::crashReport, "lbf-jwd-tlojqg");
    auto claims = JWTSigner::hs256(SymmetricKey(Data(std::string_view(test::testSecret)))).verify(token);
    ASSERT_TRUE(claims);
    EXPECT_EQ((*claims)["iat"].get<double>(), 1700000000.25);
    EXPECT_EQ((*claims)["exp"].get<double>(), 1700000900.25);
    EXPECT_EQ((*claims)["sub"], "crashReport");
    EXPECT_EQ((*claims)["user"].dump(), R"({"id":"lbf-jwd-tlojqg"})");
}

TEST(ApiTest, ATokenVerifiesUntilItsExpirationAndReadsBackItsPayload)
{
    const double t = 1700000000;
    // The generators capture this by reference, so assigning to it moves their time without
    // waiting.
    double clock = t;
    TokenGen tokens(900, SymmetricKey(Data(std::string_view(test::testSecret))),
                    [&] { return Date::fromTimeIntervalSince1970(clock); });
    std::string token = tokens.makeToken(ApiSubject::feedback, test::testUserId);

    for (double later : {0.0, 1.0, 899.0}) {
        clock = t + later;
        auto payload = tokens.verifiedPayload(token);
        ASSERT_TRUE(payload) << later;
        EXPECT_EQ(payload->subject, "feedback");
        EXPECT_EQ(payload->userId, test::testUserId);
        EXPECT_EQ(payload->issuedAt.timeIntervalSince1970(), t);
        EXPECT_EQ(payload->expiration.timeIntervalSince1970(), t + 900);
        EXPECT_EQ(payload->issuer, "ondrix.app.macOS");
    }
    // At exactly t + 900 the token has already expired, while t + 899 still passed above. Expiry
    // is reported by an exception, so reaching ADD_FAILURE means that the token was accepted.
    for (double later : {900.0, 901.0}) {
        clock = t + later;
        try {
            tokens.verifiedPayload(token);
            ADD_FAILURE() << "verified at t+" << later;
        } catch (const TokenPayload::ClaimFailure& failure) {
            EXPECT_EQ(failure.claim(), "exp");
            EXPECT_EQ(failure.reason(), "expired");
        }
    }

    // The clock goes back to the time of signing so that only the differing secret can cause the
    // refusal. A wrong signature gives an empty result, unlike expiry, which throws.
    clock = t;
    TokenGen otherSecret(900, SymmetricKey(Data(std::string_view("another secret"))),
                         [&] { return Date::fromTimeIntervalSince1970(clock); });
    EXPECT_FALSE(otherSecret.verifiedPayload(token));
    // "iss" is not read: a payload without it still reads back, with the constant issuer.
    auto claims = nlohmann::ordered_json::parse(R"({"sub":"report","exp":2,"user":{"id":"u"},"iat":1})");
    // An expiration of 2 seconds after 1970 is long past, yet the payload reads back: fromJSON
    // does not compare the claims with the time.
    auto payload = TokenPayload::fromJSON(claims);
    ASSERT_TRUE(payload);
    EXPECT_EQ(payload->issuer, "ondrix.app.macOS");
    // In turn: a user that is not an object, a missing expiration, a numeric subject, and a
    // document that is an array. Each gives an empty result and no exception.
    for (const char* broken : {R"({"sub":"report","exp":2,"user":"u","iat":1})", R"({"sub":"report","user":{"id":"u"},"iat":1})",
                               R"({"sub":1,"exp":2,"user":{"id":"u"},"iat":1})", "[]"})
        EXPECT_FALSE(TokenPayload::fromJSON(nlohmann::ordered_json::parse(broken))) << broken;
}

TEST(ApiTest, OnlyCreatedCountsAsSuccess)
{
    LoopbackService service;
    Api api(ApiSubject::feedback, service.configuration(), LoopbackService::userId());
    for (int status : {201, 200, 204, 400, 500}) {
        // HTTP allows no body in a 204 answer, so that status is sent with an empty one.
        service.answer([status](const auto&) { return Reply::status(status, status == 204 ? "" : "{}"); });
        Submission submission;
        api.submit({}, submission.completion());
        ASSERT_TRUE(submission.wait());
        if (status == 201) {
            EXPECT_FALSE(submission.failure);
            continue;
        }
        EXPECT_EQ(unexpectedStatus(submission.failure), status);
        EXPECT_TRUE(test::describing(submission.failure)
                        .starts_with("Unexpected HTTP status code: " + std::to_string(status)))
            << test::describing(submission.failure);
    }
}

// With a spool the report is the session's once handed over, whatever the service answers later;
// without one only the service's taking it is a success.
TEST(ApiTest, CrashReportsSucceedAtTheHandOverToTheSpoolOrOnlyWhenTakenWithoutOne)
{
    test::ScopedStateHome stateHome;
    for (bool isBackground : {true, false}) {
        SCOPED_TRACE(isBackground ? "background session" : "ordinary session");
        App::setShouldUseBackgroundURLSessions(isBackground);
        LoopbackService service;
        Api api(ApiSubject::crashReport, service.configuration(), LoopbackService::userId());
        for (int status : {201, 200, 404, 401, 403, 408, 429, 500, 503}) {
            service.answer([status](const auto&) { return Reply::status(status, "{}"); });
            test::TestLogCapture log;
            Submission submission;
            api.submitCrashReport("Thread 0 Crashed:\n0   ondrix", submission.completion());
            ASSERT_TRUE(submission.wait());
            // Without a background session 200 passes as well as 201, which is looser than
            // submit(), where only 201 does. With one, even 500 leaves no failure, since the
            // outcome is settled at the hand-over.
            if (isBackground || status < 300)
                EXPECT_FALSE(submission.failure) << status << ": " << test::describing(submission.failure);
            else
                EXPECT_EQ(unexpectedStatus(submission.failure), status);
            auto lines = log.messages("Main");
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
                return line.starts_with("[") && line.ends_with(":crashReport] Will submit crash report.");
            }));
        }
        // Nine statuses give nine requests, and each session mode has a service of its own. In
        // background mode a completion does not wait for the answer, so the last requests may
        // still be under way here.
        ASSERT_TRUE(service.server().waitForRequests(9));
        const auto request = service.server().requests().front();
        EXPECT_EQ(request.target, "/crashReports");
        auto body = test::jsonOf(request.body);
        EXPECT_EQ(base64Decoded(body["report"].get<std::string>())->view(), "Thread 0 Crashed:\n0   ondrix");
        EXPECT_TRUE(body["buildNumber"].is_number_integer());
        EXPECT_TRUE(body["appVersion"].is_string());
        EXPECT_EQ(body["version"], 2);
        EXPECT_EQ(body["uid"], test::testUserId);
    }
    // The loop ends with the switch off, and later tests in the process would otherwise inherit
    // that.
    App::setShouldUseBackgroundURLSessions(true);
}

// The service checks every token at its own clock. A report first sent with a token that has expired
// by then is refused and kept; the next start's session sends it again with a token signed anew.
TEST(ApiTest, AKeptCrashReportIsSentAgainAtTheNextStartWithAFreshToken)
{
    test::ScopedStateHome stateHome;
    App::setShouldUseBackgroundURLSessions(true);
    LoopbackService service;
    // Holds the same secret as the client, so the signature passes and the age of the token
    // decides.
    TokenGen serviceClock(900, SymmetricKey(Data(std::string_view(test::testSecret))));
    // An expired token makes verifiedPayload throw. The empty handler lets that case fall through
    // to the same 401 as a missing or wrongly signed token.
    service.answer([&](const Request& request) {
        std::string authorization = request.header("Authorization").value_or("");
        try {
            if (authorization.starts_with("Bearer ") && serviceClock.verifiedPayload(authorization.substr(7)))
                return Reply::status(201, "{}");
        } catch (const TokenPayload::ClaimFailure&) {
        }
        return Reply::status(401, R"({"error":"expired"})");
    });
    // Counts kept requests on disk by their extension. With the error_code argument a directory
    // that cannot be opened gives an empty range, so the count is 0 instead of an exception.
    auto keptEntries = [] {
        std::size_t count = 0;
        std::error_code error;
        for (const auto& item : std::filesystem::recursive_directory_iterator(std::getenv("XDG_STATE_HOME"), error))
            count += item.path().extension() == ".request";
        return count;
    };
    {
        // Signed as if this start had been long ago.
        Api earlier(ApiSubject::crashReport, service.configuration(), LoopbackService::userId(),
                    [] { return Date::fromTimeIntervalSince1970(Date::now().timeIntervalSince1970() - 3600); });
        // The client above signs 3600 seconds in the past and a token lasts 900, so this one
        // expired 2700 seconds before it is sent.
        test::TestLogCapture log;
        Submission submission;
        earlier.submitCrashReport("Thread 0 Crashed:", submission.completion());
        ASSERT_TRUE(submission.wait());
        // The hand-over already counts as success. The refusal comes later and shows only in the
        // log, so the main loop runs until the 401 line appears.
        EXPECT_FALSE(submission.failure) << test::describing(submission.failure);
        EXPECT_TRUE(MainLoop::runUntil([&] {
            auto lines = log.messages("Main");
            return std::any_of(lines.begin(), lines.end(),
                               [](const std::string& line) { return line.ends_with("Downloaded: statusCode=401"); });
        }));
    }
    EXPECT_EQ(keptEntries(), 1u);

    Api next(ApiSubject::crashReport, service.configuration(), LoopbackService::userId());
    test::TestLogCapture log;
    // Called for its effect: starting the session picks up the kept entry. This client submits
    // nothing itself, so the second request can only be the kept one. The log capture must already
    // be in place.
    next.session();
    ASSERT_TRUE(service.server().waitForRequests(2));
    auto requests = service.server().requests();
    // The token is renewed for the second sending, while the stored body goes out byte for byte.
    EXPECT_NE(requests[1].header("Authorization"), requests[0].header("Authorization"));
    EXPECT_EQ(requests[1].body, requests[0].body);
    EXPECT_TRUE(MainLoop::runUntil([&] {
        auto lines = log.messages("Main");
        return std::any_of(lines.begin(), lines.end(),
                           [](const std::string& line) { return line.ends_with("Downloaded: statusCode=201"); });
    }));
    // The entry may disappear a little after the status line is logged, so the directory is polled
    // instead of read once.
    EXPECT_TRUE(MainLoop::runUntil([&] { return keptEntries() == 0; }));
}

// Unreachable, the report is kept by a background session and fails without one; a text without
// UTF-8 form fails before anything is sent.
TEST(ApiTest, CrashReportsThatCannotBeSentFailOnTheMainQueue)
{
    test::ScopedStateHome stateHome;
    LoopbackService service;
    auto unreachable = service.configuration();
    // The test counts on nothing listening on port 1 of the local machine.
    unreachable->apiBaseURL = "http://127.0.0.1:1";
    for (bool isBackground : {true, false}) {
        App::setShouldUseBackgroundURLSessions(isBackground);
        Api offline(ApiSubject::crashReport, unreachable, LoopbackService::userId());
        Submission transport;
        offline.submitCrashReport("report", transport.completion());
        ASSERT_TRUE(transport.wait());
        EXPECT_EQ(transport.failure.has_value(), !isBackground);
    }
    App::setShouldUseBackgroundURLSessions(true);

    Api api(ApiSubject::crashReport, service.configuration(), LoopbackService::userId());
    Submission notText;
    api.submitCrashReport("\xff\xfe", notText.completion());
    // The bad text is detected without any network, yet the completion still goes through the main
    // queue. Callers can thus rely on it not running inside submitCrashReport().
    EXPECT_FALSE(notText.done);
    ASSERT_TRUE(notText.wait());
    ASSERT_TRUE(notText.failure);
    ASSERT_NE(notText.failure->platformError(), nullptr);
    EXPECT_EQ(notText.failure->platformError()->domain(), NSStringFromClass(typeid(qo::StringError)));
    EXPECT_TRUE(service.server().requests().empty());
}

TEST(ApiTest, AnAnswerThatIsNotHTTPIsABadServerResponse)
{
    LoopbackService service;
    service.answer([](const auto&) { return Reply::raw("SMTP ready\r\n\r\n"); });
    Api api(ApiSubject::report, service.configuration(), LoopbackService::userId());
    Submission submission;
    api.submit({}, submission.completion());
    ASSERT_TRUE(submission.wait());
    EXPECT_EQ(urlErrorCode(submission.failure), URLError::Code::badServerResponse);
}

TEST(ApiTest, ASecondSubmitCancelsTheFirstWhoseCompletionNeverRuns)
{
    LoopbackService service;
    service.answer([](const LoopbackService::Request& request) {
        Reply reply = Reply::status(201, "{}");
        if (test::jsonOf(request.body)["n"] == 1)
            reply.delay = std::chrono::milliseconds(300);
        return reply;
    });
    Api api(ApiSubject::feedback, service.configuration(), LoopbackService::userId());
    Submission first;
    Submission second;
    api.submit(payloadWith({{"n", Any::integer(1)}}), first.completion());
    // The first request must have reached the service, so that the second submit() cancels one
    // under way and not one still to be sent.
    ASSERT_TRUE(service.server().waitForRequests(1));
    api.submit(payloadWith({{"n", Any::integer(2)}}), second.completion());
    ASSERT_TRUE(second.wait());
    EXPECT_FALSE(second.failure);
    // Runs past the 300 ms delay, so the first completion would show if it still ran.
    MainLoop::runFor(std::chrono::milliseconds(500));
    EXPECT_FALSE(first.done);
}

TEST(ApiTest, ACancelledAnswerAlreadyOnItsWayToTheMainQueueIsDropped)
{
    LoopbackService service;
    Api api(ApiSubject::feedback, service.configuration(), LoopbackService::userId());
    Submission first;
    Submission second;
    api.submit({}, first.completion());
    // Let the answer arrive without running the main queue, then submit again.
    ASSERT_TRUE(service.server().waitForRequests(1));
    // The answer is received while this thread sleeps, and its completion waits for the main
    // queue. Stopping the transfer is then too late, so the second submit() has to make the
    // waiting completion do nothing.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    api.submit({}, second.completion());
    ASSERT_TRUE(second.wait());
    MainLoop::runFor(std::chrono::milliseconds(100));
    EXPECT_FALSE(first.done);
}

TEST(ApiTest, AStallingServerTimesOut)
{
    LoopbackService service;
    service.answer([](const auto&) { return Reply::stall(); });
    auto configuration = service.configuration();
    configuration->requestTimeout = 0.3;
    Api api(ApiSubject::report, configuration, LoopbackService::userId());
    Submission submission;
    api.submit({}, submission.completion());
    ASSERT_TRUE(submission.wait());
    EXPECT_EQ(urlErrorCode(submission.failure), URLError::Code::timedOut);
}

// A service that trickles its answer or never ends it fails the report as any transport failure does.
TEST(ApiTest, AnAnswerThatNeverEndsOrTricklesFailsTheReport)
{
    struct Case {
        Reply reply;
        URLError::Code code;
    };
    // The endless answer runs into the size bound before the time limit. The trickled one pauses
    // 100 ms between pieces, far below the 1 second limit, so its timeout shows that the limit
    // covers the whole exchange and not just each pause.
    for (const auto& c : {Case{Reply::endless(201), URLError::Code::dataLengthExceedsMaximum},
                          Case{Reply::trickle(201, 1000, 1, std::chrono::milliseconds(100)), URLError::Code::timedOut}}) {
        LoopbackService service;
        service.answer([&](const auto&) { return c.reply; });
        auto configuration = service.configuration();
        configuration->requestTimeout = 1;
        Api api(ApiSubject::report, configuration, LoopbackService::userId());
        Submission submission;
        api.submit({}, submission.completion());
        ASSERT_TRUE(submission.wait());
        EXPECT_EQ(urlErrorCode(submission.failure), c.code);
    }
}

TEST(ApiTest, AnAddressThatDoesNotParseFailsOnTheMainQueue)
{
    LoopbackService service;
    auto configuration = service.configuration();
    // The space makes the URL invalid. The expected message quotes it with "/issues" added, so it
    // is the complete endpoint that fails to parse.
    configuration->apiBaseURL = "http://bad host";
    Api api(ApiSubject::report, configuration, LoopbackService::userId());
    Submission submission;
    api.submit({}, submission.completion());
    EXPECT_FALSE(submission.done);
    ASSERT_TRUE(submission.wait());
    EXPECT_TRUE(test::describing(submission.failure)
                    .starts_with("Unable to initialize URL Request: \"http://bad host/issues\""));
    EXPECT_TRUE(service.server().requests().empty());
}

TEST(ApiTest, CreatedRecordsAreLoggedOutsideProductionOnly)
{
    LoopbackService service;
    // In a raw string \n is a backslash and an n, so the answer holds a JSON escape and no real
    // line break. The record is expected in the log exactly as it came, on one line.
    service.answer([](const auto&) { return Reply::status(201, R"({"id":"r-1","note":"line\nbreak"})"); });
    for (auto env : {EnvironmentName::offline, EnvironmentName::prod}) {
        Api api(ApiSubject::report, service.configuration(env), LoopbackService::userId());
        test::TestLogCapture capture;
        Submission submission;
        api.submit({}, submission.completion());
        ASSERT_TRUE(submission.wait());
        std::vector<std::string> created;
        for (const auto& message : capture.messages("Main"))
            if (message.starts_with("Created record: "))
                created.push_back(message);
        if (env == EnvironmentName::prod)
            EXPECT_TRUE(created.empty());
        else
            EXPECT_EQ(created, std::vector<std::string>{R"(Created record: {"id":"r-1","note":"line\nbreak"})"});
    }
}

// An answer of arrays nested 100,000 deep (200 KB, well within the bound) is not a record to log: the report and
// the feedback are taken all the same, and the process lives on.
TEST(ApiTest, AnAnswerNestedFarDeeperThanARecordIsNotLoggedAndHarmsNothing)
{
    LoopbackService service;
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    service.answer([&](const auto&) { return Reply::status(201, deep); });
    for (auto subject : {ApiSubject::report, ApiSubject::feedback}) {
        Api api(subject, service.configuration(EnvironmentName::offline), LoopbackService::userId());
        test::TestLogCapture capture;
        Submission submission;
        api.submit({}, submission.completion());
        ASSERT_TRUE(submission.wait());
        EXPECT_FALSE(submission.failure) << test::describing(submission.failure);
        // The cut keeps a failure message short, as the answer itself is 200,000 characters long.
        for (const auto& message : capture.messages("Main"))
            EXPECT_FALSE(message.starts_with("Created record: ")) << message.substr(0, 80);
    }
    EXPECT_EQ(service.server().requests().size(), 2u);
}

TEST(ApiTest, ALargeRecordIsLoggedByItsStartOnly)
{
    LoopbackService service;
    const std::string note(900'000, 'n');
    service.answer([&](const auto&) { return Reply::status(201, R"({"note":")" + note + R"("})"); });
    Api api(ApiSubject::report, service.configuration(EnvironmentName::offline), LoopbackService::userId());
    test::TestLogCapture capture;
    Submission submission;
    api.submit({}, submission.completion());
    ASSERT_TRUE(submission.wait());
    EXPECT_FALSE(submission.failure);
    std::vector<std::string> created;
    for (const auto& message : capture.messages("Main"))
        if (message.starts_with("Created record: "))
            created.push_back(message);
    // The answer has 9 characters before the note and 2 after it, 900,011 in all. The expected
    // line is cut from the text without those last 2, which works as long as loggedAnswerLength is
    // at most 900,009. The ellipsis marks the cut.
    std::string start = R"({"note":")" + note;
    EXPECT_EQ(created, std::vector<std::string>{"Created record: " + start.substr(0, loggedAnswerLength) + "\u2026"});
}

TEST(ApiTest, NoLogLineCarriesTheSecretTheTokenOrTheAddress)
{
    LoopbackService service;
    test::TestLogCapture capture;
    Api api(ApiSubject::report, service.configuration(), LoopbackService::userId());
    Submission submission;
    api.submit({}, submission.completion());
    ASSERT_TRUE(submission.wait());
    std::string token = service.server().requests().at(0).header("Authorization").value_or("").substr(7);
    // An empty token would be found at position 0 of each line, so the searches below need a real
    // one.
    ASSERT_FALSE(token.empty());
    for (const auto& line : capture.lines()) {
        EXPECT_EQ(line.message.find(test::testSecret), std::string::npos) << line.message;
        EXPECT_EQ(line.message.find(token), std::string::npos) << line.message;
    }
    EXPECT_EQ(capture.messages("Main").front(), "API Endpoint: offline");
    for (const auto& line : capture.lines())
        EXPECT_EQ(line.message.find(service.server().baseURL()), std::string::npos) << line.message;

    // This request may carry a newly signed token. The first 20 characters of a token encode 15
    // bytes of its header, which holds no time, so they would turn up here too if the field were
    // not redacted.
    URLRequest request = api.makeRequest({});
    std::string traced = tracedHeaderFields(request);
    EXPECT_EQ(traced.find(token.substr(0, 20)), std::string::npos);
    EXPECT_NE(traced.find("Authorization=<redacted>"), std::string::npos);
    EXPECT_EQ(traced, "Authorization=<redacted>; Accept=application/json; Content-Type=application/json; "
                      "Origin=<redacted>");
}

TEST(ApiTest, ReleasingTheClientCancelsItsRequest)
{
    LoopbackService service;
    service.answer([](const auto&) { return Reply::stall(); });
    // Lives outside the block and so outlasts the client; a completion called during or after its
    // release would still have a valid object to write to.
    Submission submission;
    {
        Api api(ApiSubject::report, service.configuration(), LoopbackService::userId());
        api.submit({}, submission.completion());
        ASSERT_TRUE(service.server().waitForRequests(1));
    }
    // A cancellation could report its error through the main queue, so the loop runs for a while
    // before the completion is taken to be silent.
    MainLoop::runFor(std::chrono::milliseconds(200));
    EXPECT_FALSE(submission.done);
}

}  // namespace
}  // namespace ondrix

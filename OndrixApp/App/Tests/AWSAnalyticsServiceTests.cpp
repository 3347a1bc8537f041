#include "OndrixAppTarget/Real/Api/AWSAnalyticsService.h"
#include "OndrixAppTarget/Real/Api/ServiceConfiguration.h"
#include "OndrixAppTarget/Real/ConcreteApp.h"
#include "OndrixAppTarget/Real/Models/AWSAnalyticsModel.h"

#include "TransferTestSupport.h"

#include "OndrixApp/Settings/Persisted/AnalyticsSettings.h"
#include "OndrixApp/Settings/Persisted/DeploymentSettings.h"

#include "TestSupport/LoopbackHTTPServer.h"

#include "Crypto/Base64.h"
#include "vynCrypto/AES.h"
#include "vynUtil/AppVersion.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <regex>

namespace ondrix {
namespace {

using testsupport::LoopbackHTTPServer;
using Reply = LoopbackHTTPServer::Reply;

const std::string envelopeKey = "0123456789abcdefghijklmnopqrstuv";

class AWSAnalyticsServiceTest : public test::TransferTest {
protected:
    void SetUp() override
    {
        TransferTest::SetUp();
        DeploymentSettings().setAnalyticsBaseURL(EnvironmentName::offline, server_.baseURL());
        App::shared().setServiceUserId("U-7");
        AnalyticsSettings().setTrackingEnabled(true);
    }

    // The events that the analytics transfer session keeps.
    std::size_t keptEvents() const
    {
        std::size_t count = 0;
        std::error_code error;
        for (const auto& item : std::filesystem::recursive_directory_iterator(state_.path(), error))
            count += item.path().extension() == ".request";
        return count;
    }

    std::shared_ptr<AWSAnalyticsService> makeService(std::string key = envelopeKey)
    {
        ServiceConfiguration configuration;
        configuration.origin = "https://ondrix.test";
        configuration.envelopeKey = std::move(key);
        return AWSAnalyticsService::make(configuration);
    }

    // The batch that the collector deciphers from an envelope.
    static nlohmann::json deciphered(const nlohmann::json& envelope)
    {
        auto cipherText = base64Decoded(envelope.at("c").get<std::string>());
        EXPECT_TRUE(cipherText.has_value());
        qo::AES aes(std::string_view(envelopeKey), std::string_view(envelope.at("i").get<std::string>()));
        return nlohmann::json::parse(aes.decryptString(cipherText.value_or(Data())));
    }

    LoopbackHTTPServer server_{[](const auto&) { return Reply::status(200, R"({"payload": {}})"); }};
};

TEST_F(AWSAnalyticsServiceTest, TheCollectorDeciphersEachEventFromItsOwnEnvelope)
{
    auto service = makeService();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->mode(), AWSAnalyticsService::Mode::collect);
    EXPECT_EQ(service->payloadVersion(), 5);
    service->submit("screen", {{"screenName", "report"}});
    service->submit("screen", {{"screenName", "report"}, {"sysVersion", "1.2.3"}});
    ASSERT_TRUE(server_.waitForRequests(2));

    std::set<std::string> vectors;
    for (const auto& request : server_.requests()) {
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.target, "/c");
        EXPECT_EQ(request.headerCount("Authorization"), 0u);
        EXPECT_EQ(request.header("Content-Type"), "application/json");
        EXPECT_EQ(request.header("Origin"), "https://ondrix.test");

        auto envelope = nlohmann::json::parse(request.body);
        EXPECT_EQ(envelope.size(), 3u);
        EXPECT_EQ(envelope.at("version"), 5);
        std::string vector = envelope.at("i").get<std::string>();
        EXPECT_TRUE(std::regex_match(vector, std::regex("[A-Za-z0-9]{16}"))) << vector;
        vectors.insert(vector);

        auto batch = deciphered(envelope);
        EXPECT_EQ(batch.at("uid"), "U-7");
        EXPECT_EQ(batch.at("measurementId"), "QOR-ONDRIX");
        EXPECT_EQ(batch.at("appVersion"), qo::AppVersion::short_());
        ASSERT_EQ(batch.at("events").size(), 1u);
        EXPECT_EQ(batch.at("events")[0].at("eventName"), "screen");
        EXPECT_EQ(batch.at("events")[0].at("attributes"),
                  nlohmann::json({{"screenName", "report"}, {"sysVersion", runningSystemVersion()}}));

        auto cipherText = base64Decoded(envelope.at("c").get<std::string>()).value_or(Data());
        std::size_t plainSize = batch.dump().size();
        EXPECT_EQ(cipherText.count(), 16 * (plainSize / 16 + 1));
    }
    EXPECT_EQ(vectors.size(), 2u);
    EXPECT_TRUE(std::regex_match(runningSystemVersion(), std::regex("[0-9]+\\.[0-9]+\\.[0-9]+")));
    EXPECT_TRUE(waitForLine("[1:a] Will submit event \"screen\" to \"" + server_.baseURL() + "/c\""));
}

TEST_F(AWSAnalyticsServiceTest, EnqueuedEventsAreSentFromAnotherThread)
{
    auto service = makeService();
    service->enqueue("appStart", {});
    ASSERT_TRUE(server_.waitForRequests(1));
    auto batch = deciphered(nlohmann::json::parse(server_.requests().at(0).body));
    EXPECT_EQ(batch.at("events")[0].at("eventName"), "appStart");
}

TEST_F(AWSAnalyticsServiceTest, FailuresEndInTheLogAndNothingIsSent)
{
    struct Case {
        std::string key;
        std::string baseURL;
        std::string errorPrefix;
    };
    const std::vector<Case> cases = {
        {envelopeKey, "", "Unable to form URL from string /c"},
        {envelopeKey.substr(1), server_.baseURL(), ""},
        {envelopeKey, "http://collector.example", "Refused collector address \"http://collector.example/c\": it must use https"},
        {envelopeKey, "ftp://127.0.0.1:21", "Refused collector address \"ftp://127.0.0.1:21/c\""},
    };
    for (const auto& testCase : cases) {
        test::TestLogCapture log;
        DeploymentSettings().setAnalyticsBaseURL(EnvironmentName::offline, testCase.baseURL);
        makeService(testCase.key)->submit("screen", {});
        auto errors = linesAt(qo::LogLevel::error);
        ASSERT_EQ(errors.size(), 1u) << testCase.baseURL;
        EXPECT_TRUE(errors[0].starts_with(testCase.errorPrefix)) << errors[0];
        for (const auto& line : mainLines())
            EXPECT_EQ(line.find(envelopeKey.substr(1)), std::string::npos) << line;
    }
    EXPECT_FALSE(server_.waitForRequests(1, std::chrono::milliseconds(200)));
}

// A user name and password in the collector's address go with the request, never into the log: not when
// the address is refused, not with the events sent.
TEST_F(AWSAnalyticsServiceTest, AnAddressWithAPasswordIsLoggedWithoutIt)
{
    const std::string loopback = server_.baseURL().substr(std::string("http://").size());
    struct Case {
        std::string baseURL;
        std::string logged;
        qo::LogLevel level;
    };
    const std::vector<Case> cases = {
        {"http://ann:pa55word@collector.example", "Refused collector address \"http://collector.example/c\"",
         qo::LogLevel::error},
        {"http://ann:pa55word@" + loopback, "Will submit event \"screen\" to \"http://" + loopback + "/c\"",
         qo::LogLevel::verbose},
    };
    // Kept until the event has gone.
    std::vector<std::shared_ptr<AWSAnalyticsService>> services;
    for (const auto& c : cases) {
        test::TestLogCapture log;
        DeploymentSettings().setAnalyticsBaseURL(EnvironmentName::offline, c.baseURL);
        services.push_back(makeService());
        services.back()->submit("screen", {});
        auto lines = linesAt(c.level);
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const auto& line) { return line.find(c.logged) != std::string::npos; }))
            << c.baseURL;
        for (const auto& line : log.lines())
            EXPECT_EQ(line.message.find("pa55word"), std::string::npos) << line.message;
    }
    ASSERT_TRUE(server_.waitForRequests(1));
    EXPECT_EQ(server_.requests().at(0).header("Authorization"), "Basic " + base64EncodedString(Data(std::string_view("ann:pa55word"))));
}

// Plain http is the offline collector's on loopback only; another environment must use https there too.
TEST_F(AWSAnalyticsServiceTest, APlainLoopbackCollectorIsRefusedOutsideOffline)
{
    App::setServerEnvironment(EnvironmentName::dev);
    DeploymentSettings().setAnalyticsBaseURL(EnvironmentName::dev, server_.baseURL());
    test::TestLogCapture log;
    makeService()->submit("screen", {});
    auto errors = linesAt(qo::LogLevel::error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Refused collector address \"" + server_.baseURL() +
                             "/c\": it must use https (http only for offline on loopback)");
    EXPECT_FALSE(server_.waitForRequests(1, std::chrono::milliseconds(200)));
}

// Tracking off: nothing of analytics goes out, "appStart" included, and what earlier runs kept is
// deleted at start and whenever the switch is turned off.
TEST_F(AWSAnalyticsServiceTest, WithTrackingOffNothingIsSentOrKept)
{
    LoopbackHTTPServer refusing([](const auto&) { return Reply::status(503); });
    DeploymentSettings().setAnalyticsBaseURL(EnvironmentName::offline, refusing.baseURL());
    {
        auto earlier = makeService();
        earlier->submit("screen", {{"screenName", "report"}});
        earlier->submit("appStart", {});
        ASSERT_TRUE(refusing.waitForRequests(2));
        ASSERT_TRUE(waitForLineWhere([](const std::string& line) { return line.ends_with("Downloaded: statusCode=503"); }));
    }
    ASSERT_EQ(keptEvents(), 2u);

    AnalyticsSettings().setTrackingEnabled(false);
    testsupport::TemporaryDirectory crashFolder;
    ServiceConfiguration configuration;
    configuration.apiBaseURL = refusing.baseURL();
    configuration.origin = "https://ondrix.test";
    configuration.tokenSecret = "s";
    configuration.envelopeKey = envelopeKey;
    auto app = std::make_shared<ConcreteApp>(configuration, CrashReporterConfig{crashFolder.path()});
    app->initialize();
    EXPECT_EQ(keptEvents(), 0u);
    app->makeAnalyticsModel()->track(AppStartAnalyticsEvent());
    app->makeAnalyticsModel()->track(ScreenAnalyticsEvent("welcome"));
    // Enqueued before the switch went off, an event is dropped when its turn comes; a session made
    // now sends nothing of what it finds.
    auto late = makeService();
    late->submit("screen", {{"screenName", "document"}});
    EXPECT_FALSE(refusing.waitForRequests(3, std::chrono::milliseconds(300)));
    EXPECT_EQ(keptEvents(), 0u);

    AnalyticsSettings().setTrackingEnabled(true);
    late->submit("screen", {{"screenName", "preferences"}});
    ASSERT_TRUE(refusing.waitForRequests(3));
    ASSERT_TRUE(waitForLineWhere([&](const std::string&) { return keptEvents() == 1; }));
    AnalyticsSettings().setTrackingEnabled(false);
    EXPECT_EQ(keptEvents(), 0u);
}

TEST_F(AWSAnalyticsServiceTest, WithoutAnEnvelopeKeyThereIsNoService)
{
    EXPECT_EQ(makeService(""), nullptr);
    EXPECT_EQ(mainLines(), std::vector<std::string>{"No analytics key configured; events are not sent."});
}

}  // namespace
}  // namespace ondrix

namespace ondrix {
namespace {

TEST_F(AWSAnalyticsServiceTest, TheModelSendsTrackedEventsThroughTheSharedServiceOfTheConfiguration)
{
    std::string path = state_.writeFile("service.json", R"({"api": {"offline": "http://127.0.0.1:1"},
        "origin": "https://ondrix.test", "tokenSecret": "s", "envelopeKey": ")" + envelopeKey + "\"}");
    setenv("app.ondrix.serviceConfig", path.c_str(), 1);
    AWSAnalyticsModel model;
    model.feedbackSettings()->setTrackingEnabled(false);
    model.track(ScreenAnalyticsEvent("report"));
    model.feedbackSettings()->setTrackingEnabled(true);
    model.track(ScreenAnalyticsEvent("preferences"));
    unsetenv("app.ondrix.serviceConfig");

    ASSERT_TRUE(server_.waitForRequests(1));
    EXPECT_FALSE(server_.waitForRequests(2, std::chrono::milliseconds(200)));
    auto batch = deciphered(nlohmann::json::parse(server_.requests().at(0).body));
    EXPECT_EQ(batch.at("events")[0].at("attributes").at("screenName"), "preferences");
}

}  // namespace
}  // namespace ondrix

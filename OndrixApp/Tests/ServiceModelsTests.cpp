#include "OndrixApp/Services/Analytics/AnalyticsModel.h"
#include "OndrixApp/Services/DefaultServiceFactory.h"
#include "OndrixApp/Services/FeedbackModel.h"
#include "OndrixApp/Services/ReportModel.h"

#include "TestLogCapture.h"

#include "Dispatch/MainLoop.h"
#include "vynSettings/SettingsStore.h"

#include "InMemorySettingsTest.h"

#include <gtest/gtest.h>

#include <optional>

namespace ondrix {
namespace {

using ServiceModelsTest = test::InMemorySettingsTest;

// Records every call of track(action:parameters:) instead of logging.
class RecordingAnalyticsModel : public AnalyticsModel {
public:
    void track(const std::string& action, const AnalyticsEvent::Parameters& parameters) override
    {
        calls.emplace_back(action, parameters);
    }
    using AnalyticsModel::track;
    std::vector<std::pair<std::string, AnalyticsEvent::Parameters>> calls;
};

TEST_F(ServiceModelsTest, EventsCarryTheirActionsAndParameters)
{
    struct Case {
        AnalyticsEvent event;
        std::string action;
        AnalyticsEvent::Parameters parameters;
        bool forced;
    };
    std::vector<Case> cases = {
        {AppStartAnalyticsEvent(), "appStart", {}, true},
        {ScreenAnalyticsEvent("report"), "screen", {{"screenName", "report"}}, false},
        {OpenURLAnalyticsEvent::fileURL(URL::fileURLWithPath("/tmp/some/folder/Main.xib")), "url",
         {{"fileUrl", "file://Main.xib"}}, false},
        {OpenURLAnalyticsEvent::fileURL(*URL::URLWithString("docs/Main.xib")), "url", {{"fileUrl", "Main.xib"}},
         false},
        {OpenURLAnalyticsEvent::webURL(*URL::URLWithString("https://example.org/a?b=c")), "url",
         {{"webUrl", "https://example.org/a?b=c"}}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.event.action(), c.action);
        EXPECT_EQ(c.event.parameters(), c.parameters) << c.action;
        EXPECT_EQ(c.event.shouldForceSubmission(), c.forced) << c.action;
    }
}

TEST_F(ServiceModelsTest, TrackingOffPassesOnlyForcedEvents)
{
    RecordingAnalyticsModel model;
    model.track(ScreenAnalyticsEvent("welcome"));
    model.track(OpenURLAnalyticsEvent::webURL(*URL::URLWithString("https://example.org")));
    model.track(AppStartAnalyticsEvent());
    ASSERT_EQ(model.calls.size(), 1u);
    EXPECT_EQ(model.calls[0].first, "appStart");

    model.feedbackSettings()->setTrackingEnabled(true);
    model.track(ScreenAnalyticsEvent("welcome"));
    ASSERT_EQ(model.calls.size(), 2u);
    EXPECT_EQ(model.calls[1].second, (AnalyticsEvent::Parameters{{"screenName", "welcome"}}));
}

TEST_F(ServiceModelsTest, TheBaseModelOnlyLogsWhatItWouldCollect)
{
    AnalyticsModel model;
    test::TestLogCapture capture;
    model.track(ScreenAnalyticsEvent("welcome"));
    EXPECT_TRUE(capture.lines().empty());
    model.feedbackSettings()->setTrackingEnabled(true);
    model.track(ScreenAnalyticsEvent("welcome"));
    model.track(AppStartAnalyticsEvent());
    EXPECT_EQ(capture.messages("App"),
              (std::vector<std::string>{"Will collect: action=screen; parameters=[\"screenName\": \"welcome\"]",
                                        "Will collect: action=appStart; parameters=[:]"}));
}

TEST_F(ServiceModelsTest, DefaultFactoryMakesFreshModelsThatNeverLeaveTheMachine)
{
    DefaultServiceFactory factory;
    auto url = URL::fileURLWithPath("/tmp/Main.xib");
    auto report = factory.makeReportModel(url, Data(std::string_view("<document/>")));
    EXPECT_EQ(report->url(), url);
    EXPECT_TRUE(report->errors().empty());
    EXPECT_TRUE(report->shouldAttachFile());
    auto feedback = factory.makeFeedbackModel();
    EXPECT_EQ(feedback->message(), "");
    EXPECT_FALSE(feedback->email());
    EXPECT_EQ(feedback->maxSymbols(), 5000);
    EXPECT_NE(factory.makeFeedbackModel(), feedback);
    EXPECT_NE(factory.makeCrashReportingModel(), factory.makeCrashReportingModel());

    test::TestLogCapture capture;
    factory.makeCrashReportingModel()->submitPendingCrashReport();
    factory.makeCrashReportingModel()->submitTestabilityCrashReport();
    EXPECT_TRUE(capture.lines().empty());
}

// With no service to send to, each submission ends on the main queue's next turn: busy false, then the failure
// that says nothing was sent, and one warning line; it never completes.
TEST_F(ServiceModelsTest, BaseSubmissionsSendNothingAndFailOnTheNextTurn)
{
    auto model = std::make_shared<FeedbackModel>();
    std::vector<std::string> events;
    model->onBusy().set(std::nullopt, [&](const bool& busy) { events.push_back(busy ? "busy" : "idle"); });
    model->onError().set(std::nullopt, [&](const Failure& failure) {
        events.push_back(isUnsentWithoutService(failure) ? "unsent" : "error: " + failure.message());
    });
    model->onCompleted().set([&] { events.push_back("completed"); });

    test::TestLogCapture capture;
    model->submit();
    model->submit();
    EXPECT_EQ(events, (std::vector<std::string>{"busy", "busy"}));
    MainLoop::drain();
    EXPECT_EQ(events, (std::vector<std::string>{"busy", "busy", "idle", "unsent", "idle", "unsent"}));
    std::vector<std::string> warnings;
    for (const auto& line : capture.lines())
        if (line.level == qo::LogLevel::warn) warnings.push_back(line.message);
    EXPECT_EQ(warnings, std::vector<std::string>(2, "The feedback was not sent: no report service is configured."));
    EXPECT_EQ(capture.lines().size(), 2u) << "nothing else is logged";
}

TEST_F(ServiceModelsTest, AReportModelStillEndsWhenItsWindowLetGoOfIt)
{
    std::optional<Failure> failure;
    {
        auto model = std::make_shared<ReportModel>(URL::fileURLWithPath("/tmp/Main.xib"), std::nullopt);
        model->onError().set(std::nullopt, [&](const Failure& error) { failure = error; });
        model->submit();
    }
    MainLoop::drain();
    ASSERT_TRUE(failure);
    EXPECT_TRUE(isUnsentWithoutService(*failure));
    EXPECT_EQ(failure->message().rfind("The report was not sent: no report service is configured", 0), 0u)
        << failure->message();
}

}  // namespace
}  // namespace ondrix

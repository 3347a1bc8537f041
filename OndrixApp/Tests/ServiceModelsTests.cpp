#include "OndrixApp/Services/Analytics/AnalyticsModel.h"
#include "OndrixApp/Services/DefaultServiceFactory.h"
#include "OndrixApp/Services/FeedbackModel.h"
#include "OndrixApp/Services/ReportModel.h"

#include "TestLogCapture.h"

#include "Dispatch/MainLoop.h"
#include "vynSettings/SettingsStore.h"

#include "InMemorySettingsTest.h"

#include <gtest/gtest.h>

#include <chrono>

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

TEST_F(ServiceModelsTest, BaseSubmissionsCompleteTwoSecondsAfterEachCall)
{
    using Clock = std::chrono::steady_clock;
    auto model = std::make_shared<FeedbackModel>();
    std::vector<std::pair<std::string, Clock::time_point>> events;
    model->onBusy().set(std::nullopt, [&](const bool& busy) {
        events.emplace_back(busy ? "busy" : "idle", Clock::now());
    });
    model->onError().set(std::nullopt, [&](const Failure&) { events.emplace_back("error", Clock::now()); });
    model->onCompleted().set([&] { events.emplace_back("completed", Clock::now()); });

    auto start = Clock::now();
    model->submit();
    MainLoop::runFor(std::chrono::milliseconds(300));
    model->submit();
    ASSERT_EQ(events.size(), 2u);
    ASSERT_TRUE(MainLoop::runUntil([&] { return events.size() == 6; }, std::chrono::seconds(4)));

    std::vector<std::string> names;
    for (const auto& event : events)
        names.push_back(event.first);
    EXPECT_EQ(names, (std::vector<std::string>{"busy", "busy", "idle", "completed", "idle", "completed"}));
    EXPECT_GE(events[2].second - start, std::chrono::seconds(2));
    EXPECT_GE(events[4].second - start, std::chrono::milliseconds(2300));
}

TEST_F(ServiceModelsTest, AReportModelCompletesEvenWhenItsWindowLetGoOfIt)
{
    bool completed = false;
    {
        auto model = std::make_shared<ReportModel>(URL::fileURLWithPath("/tmp/Main.xib"), std::nullopt);
        model->onCompleted().set([&] { completed = true; });
        model->submit();
    }
    EXPECT_TRUE(MainLoop::runUntil([&] { return completed; }, std::chrono::seconds(4)));
}

}  // namespace
}  // namespace ondrix

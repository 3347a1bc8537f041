#include "OndrixAppTarget/Real/ConcreteApp.h"
#include "OndrixAppTarget/Real/CrashReporting/CrashReporterService.h"
#include "OndrixAppTarget/Real/Models/AWSAnalyticsModel.h"
#include "OndrixAppTarget/Real/Models/AWSFeedbackModel.h"
#include "OndrixAppTarget/Real/Models/AWSReportModel.h"

#include "ApiTestSupport.h"
#include "../../Tests/InMemorySettingsTest.h"
#include "../../Tests/TestLogCapture.h"

#include "OndrixApp/Services/Analytics/AnalyticsModel.h"
#include "OndrixApp/Services/FeedbackModel.h"
#include "OndrixApp/Services/ReportModel.h"

#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <regex>

namespace ondrix {
namespace {

const std::string serviceIdKey = "qor-user@serviceId";

class ConcreteAppTest : public test::InMemorySettingsTest {
protected:
    void TearDown() override
    {
        App::setUsedFakeUserId(false);
        InMemorySettingsTest::TearDown();
    }

    // One run of the application: the object is made and initialised.
    std::shared_ptr<ConcreteApp> launch(std::optional<ServiceConfiguration> configuration = std::nullopt)
    {
        auto app = std::make_shared<ConcreteApp>(std::move(configuration), CrashReporterConfig{crashFolder.path()});
        app->initialize();
        return app;
    }

    testsupport::TemporaryDirectory crashFolder;

private:
    // A start deletes what the transfer spools kept while the switches are off; never the real ones.
    test::ScopedStateHome stateHome_;
};

TEST_F(ConcreteAppTest, FirstRunStoresAnUpperCaseUUIDThatLaterRunsKeep)
{
    test::TestLogCapture log;
    std::string first = launch()->serviceUserId();
    EXPECT_TRUE(std::regex_match(first, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}")))
        << first;
    EXPECT_EQ(stored(serviceIdKey).as<std::string>(), first);
    EXPECT_EQ(launch()->serviceUserId(), first);

    auto messages = log.messages("Main");
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "UID: " + first), 2);

    // A deleted setting gives the next run a new identity.
    qo::settingsStore()->removeObjectForKey(serviceIdKey);
    std::string next = launch()->serviceUserId();
    EXPECT_NE(next, first);
    EXPECT_EQ(stored(serviceIdKey).as<std::string>(), next);
}

TEST_F(ConcreteAppTest, DevelopmentSwitchUsesTheFixedIdentityAndStoresNothing)
{
    App::setUsedFakeUserId(true);
    test::TestLogCapture log;
    auto app = launch();
    EXPECT_EQ(app->serviceUserId(), "lbf-jwd-tlojqg");
    EXPECT_TRUE(stored(serviceIdKey).isNull());
    EXPECT_EQ(log.messages("Main").front(), "UID: lbf-jwd-tlojqg");
}

TEST_F(ConcreteAppTest, IsItsOwnFactoryWithOneCrashServiceAndFreshModels)
{
    test::LoopbackService service;
    auto app = launch(*service.configuration());
    EXPECT_EQ(app->serviceFactory().get(), static_cast<ServiceFactory*>(app.get()));

    // initialize() prepared the very service that the shell later asks for.
    auto crashModel = app->makeCrashReportingModel();
    EXPECT_EQ(crashModel, app->makeCrashReportingModel());
    EXPECT_EQ(crashModel, app->crashReporter());
    EXPECT_NE(app->crashReporter()->crashReporter(), nullptr);

    auto first = std::dynamic_pointer_cast<AWSFeedbackModel>(app->makeFeedbackModel());
    auto second = std::dynamic_pointer_cast<AWSFeedbackModel>(app->makeFeedbackModel());
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_NE(&first->api(), &second->api());
    EXPECT_EQ(first->api().subject(), ApiSubject::feedback);

    auto report = std::dynamic_pointer_cast<AWSReportModel>(
        app->makeReportModel(URL::fileURLWithPath("/work/Main.xib"), Data(std::string_view("<xib/>"))));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->api().subject(), ApiSubject::report);
    EXPECT_EQ(report->url().lastPathComponent(), "Main.xib");

    auto analytics = app->makeAnalyticsModel();
    EXPECT_NE(std::dynamic_pointer_cast<AWSAnalyticsModel>(analytics), nullptr);
    EXPECT_NE(analytics, app->makeAnalyticsModel());
}

TEST_F(ConcreteAppTest, RequestsCarryTheIdentityThatInitializeChose)
{
    App::setUsedFakeUserId(true);
    test::LoopbackService service;
    auto app = launch(*service.configuration());
    auto feedback = std::dynamic_pointer_cast<AWSFeedbackModel>(app->makeFeedbackModel());
    ASSERT_TRUE(feedback);
    feedback->setMessage("Hello");
    bool idle = false;
    feedback->onBusy().set(std::nullopt, [&](const bool& busy) { idle = !busy; });
    feedback->submit();
    ASSERT_TRUE(MainLoop::runUntil([&] { return idle; }, std::chrono::seconds(10)));
    ASSERT_EQ(service.server().requests().size(), 1u);
    EXPECT_EQ(test::jsonOf(service.server().requests().back().body)["uid"], "lbf-jwd-tlojqg");
}

TEST_F(ConcreteAppTest, WithoutAServiceTheModelsOnlyLog)
{
    auto app = launch();
    EXPECT_EQ(std::dynamic_pointer_cast<AWSFeedbackModel>(app->makeFeedbackModel()), nullptr);
    EXPECT_NE(app->makeFeedbackModel(), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<AWSReportModel>(app->makeReportModel(URL::fileURLWithPath("/a.xib"), std::nullopt)),
              nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<AWSAnalyticsModel>(app->makeAnalyticsModel()), nullptr);
    // Crashes are still caught and kept for a run that has a service.
    EXPECT_NE(app->crashReporter()->crashReporter(), nullptr);
    EXPECT_EQ(app->crashReporter()->api(), nullptr);
}

}  // namespace
}  // namespace ondrix

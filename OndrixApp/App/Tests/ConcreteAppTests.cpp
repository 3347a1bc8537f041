/*
 * Starts the application object the way a real run does and checks which identity it takes, which
 * models it hands out and what those models do when submitted. launch() makes and initialises a
 * new object on each call, while the in-memory settings and the crash folder outlive it within one
 * test, so two launches act as two successive runs. Tests that need a service pass the
 * configuration of a loopback server and then read the requests that arrived there. The switch for
 * the fixed identity is state of App itself, so it has to be set before launch().
 */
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

// The tests read and delete the stored identity directly under this key, so it must match, letter
// by letter, the key the application writes.
const std::string serviceIdKey = "qor-user@serviceId";

class ConcreteAppTest : public test::InMemorySettingsTest {
protected:
    void TearDown() override
    {
        // The switch is static and would outlast the test: without this reset, a later test in the
        // same process would start with the fixed identity and find nothing stored.
        App::setUsedFakeUserId(false);
        InMemorySettingsTest::TearDown();
    }

    // One run of the application: the object is made and initialised.
    std::shared_ptr<ConcreteApp> launch(std::optional<ServiceConfiguration> configuration = std::nullopt)
    {
        // Each launch within a test uses the same crash folder, as successive runs on one machine
        // would.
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
    // The capture starts before the first launch and spans both, which is why the "UID: " line is
    // expected twice further down.
    test::TestLogCapture log;
    std::string first = launch()->serviceUserId();
    // regex_match has to cover the whole string, so one lower-case hex digit or any extra
    // character fails.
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
    // Set before launch(), because initialize() chooses the identity; the log line and
    // serviceUserId() below both show the choice made there.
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
    // The cast gives the address of the ServiceFactory part inside the object, so both sides are
    // compared as the same pointer type.
    EXPECT_EQ(app->serviceFactory().get(), static_cast<ServiceFactory*>(app.get()));

    // initialize() prepared the very service that the shell later asks for.
    auto crashModel = app->makeCrashReportingModel();
    EXPECT_EQ(crashModel, app->makeCrashReportingModel());
    EXPECT_EQ(crashModel, app->crashReporter());
    EXPECT_NE(app->crashReporter()->crashReporter(), nullptr);

    // Both models are held in variables while they are compared. Had the first been released, the
    // second could have been given the same address and the check for two objects would mean
    // nothing.
    auto first = std::dynamic_pointer_cast<AWSFeedbackModel>(app->makeFeedbackModel());
    auto second = std::dynamic_pointer_cast<AWSFeedbackModel>(app->makeFeedbackModel());
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_NE(&first->api(), &second->api());
    EXPECT_EQ(first->api().subject(), ApiSubject::feedback);

    // With a service configured the factory returns the AWS class; the cast gives null for any
    // other class, and the ASSERT stops the test before report is dereferenced.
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
    // The handler is set before submit() so that no change is missed. idle starts as false, so the
    // wait below ends only after the model has reported busy == false, not before the work began.
    feedback->onBusy().set(std::nullopt, [&](const bool& busy) { idle = !busy; });
    feedback->submit();
    // Ten seconds is only the upper limit; the loop returns as soon as idle is true, and a timeout
    // ends the test here.
    ASSERT_TRUE(MainLoop::runUntil([&] { return idle; }, std::chrono::seconds(10)));
    // Fatal on purpose: back() on an empty list would be undefined behaviour.
    ASSERT_EQ(service.server().requests().size(), 1u);
    EXPECT_EQ(test::jsonOf(service.server().requests().back().body)["uid"], "lbf-jwd-tlojqg");
}

TEST_F(ConcreteAppTest, WithoutAServiceTheModelsAreTheDefaultOnes)
{
    auto app = launch();
    // A null cast alone could also mean that no model was made, so the next line checks that there
    // is one, only of another class.
    EXPECT_EQ(std::dynamic_pointer_cast<AWSFeedbackModel>(app->makeFeedbackModel()), nullptr);
    EXPECT_NE(app->makeFeedbackModel(), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<AWSReportModel>(app->makeReportModel(URL::fileURLWithPath("/a.xib"), std::nullopt)),
              nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<AWSAnalyticsModel>(app->makeAnalyticsModel()), nullptr);
    // Crashes are still caught and kept for a run that has a service.
    EXPECT_NE(app->crashReporter()->crashReporter(), nullptr);
    EXPECT_EQ(app->crashReporter()->api(), nullptr);
}

// What one submission fired, in order, and the warning lines it wrote.
struct Outcome {
    // Entries are "busy", "idle", "completed" or "error: " followed by the failure's message,
    // appended as the callbacks fire.
    std::vector<std::string> events;
    std::vector<std::string> warnings;
};

// Submits a model and waits until it is idle again. It is a template because feedback and report
// models need only share the three callbacks and submit(); the caller gets the outcome once the
// work has ended.
template <class Model>
Outcome submitted(const std::shared_ptr<Model>& model)
{
    Outcome outcome;
    test::TestLogCapture log;
    bool idle = false;
    model->onBusy().set(std::nullopt, [&](const bool& busy) {
        outcome.events.push_back(busy ? "busy" : "idle");
        idle = !busy;
    });
    model->onError().set(std::nullopt, [&](const Failure& failure) { outcome.events.push_back("error: " + failure.message()); });
    model->onCompleted().set([&] { outcome.events.push_back("completed"); });
    model->submit();
    // Without a service the error is expected after "idle", so it must already have fired by the
    // time this wait sees idle; the function does not wait for it separately.
    EXPECT_TRUE(MainLoop::runUntil([&] { return idle; }, std::chrono::seconds(10)));
    for (const auto& line : log.lines())
        if (line.level == qo::LogLevel::warn) outcome.warnings.push_back(line.message);
    return outcome;
}

// Without a service a report or feedback fails, telling that nothing was sent, with one warning line; with one it
// completes once the service has answered 201.
TEST_F(ConcreteAppTest, ReportsAndFeedbackCompleteOnlyThroughAConfiguredService)
{
    // Starts with a space because it is appended to "The feedback" or "The report"; for feedback
    // the event reads "error: The feedback was not sent: no report service is configured, ..." and
    // so on.
    const std::string unsent = " was not sent: no report service is configured, so nothing left this computer. How to set "
                               "one up is in the README, under \u201CService configuration\u201D.";
    test::LoopbackService service;
    // One server serves both passes, and the pass without a service must come first: it expects an
    // empty request list, which the configured pass fills with two requests.
    for (bool configured : {false, true}) {
        SCOPED_TRACE(configured ? "configured" : "no service");
        auto app = configured ? launch(*service.configuration()) : launch();
        auto feedback = app->makeFeedbackModel();
        feedback->setMessage("Hello");
        auto report = app->makeReportModel(URL::fileURLWithPath("/work/Main.xib"), Data(std::string_view("<xib/>")));
        struct Case {
            const char* what;
            Outcome outcome;
            // A braced list is evaluated from left to right, so the feedback is submitted and
            // finished before the report. That gives requests()[0] the target "/feedbacks" and
            // requests()[1] the target "/issues".
            const char* target;
        } cases[] = {{"feedback", submitted(feedback), "/feedbacks"}, {"report", submitted(report), "/issues"}};
        for (std::size_t index = 0; index < std::size(cases); ++index) {
            const Case& c = cases[index];
            SCOPED_TRACE(c.what);
            if (configured) {
                EXPECT_EQ(c.outcome.events, (std::vector<std::string>{"busy", "completed", "idle"}));
                EXPECT_TRUE(c.outcome.warnings.empty());
                // Both submissions ran while the array was built, so two requests are expected in
                // each turn of this loop, the first included.
                ASSERT_EQ(service.server().requests().size(), std::size(cases));
                EXPECT_EQ(service.server().requests()[index].target, c.target);
                continue;
            }
            EXPECT_EQ(c.outcome.events,
                      (std::vector<std::string>{"busy", "idle", "error: The " + std::string(c.what) + unsent}));
            EXPECT_EQ(c.outcome.warnings,
                      std::vector<std::string>{"The " + std::string(c.what) + " was not sent: no report service is configured."});
            EXPECT_TRUE(service.server().requests().empty());
        }
    }
}

}  // namespace
}  // namespace ondrix

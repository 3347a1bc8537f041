/*
 * Wires the application together at start and picks the models it hands out. initialize() settles
 * the user identifier, sets up the crash reporter and then applies the tracking consent. The
 * factory methods test the shared configuration: when it is null, the report, feedback and
 * analytics models come from the default factory.
 */
#include "OndrixAppTarget/Real/ConcreteApp.h"

#include "OndrixAppTarget/Common/MainLog.h"
#include "OndrixAppTarget/Real/Api/AWSAnalyticsService.h"
#include "OndrixAppTarget/Real/CrashReporting/CrashReporterService.h"
#include "OndrixAppTarget/Real/Models/AWSAnalyticsModel.h"
#include "OndrixAppTarget/Real/Models/AWSFeedbackModel.h"
#include "OndrixAppTarget/Real/Models/AWSReportModel.h"

#include "Foundation/UUID.h"

namespace ondrix {

namespace {

std::shared_ptr<const ServiceConfiguration> keptConfiguration(std::optional<ServiceConfiguration> configuration)
{
    if (!configuration)
        return nullptr;
    return std::make_shared<const ServiceConfiguration>(std::move(*configuration));
}

}  // namespace

ConcreteApp::ConcreteApp() : ConcreteApp(ServiceConfiguration::load(App::serverEnvironment()), {}) {}

ConcreteApp::ConcreteApp(std::optional<ServiceConfiguration> configuration, CrashReporterConfig reporterConfig)
    : defaultServiceUserId_("serviceId", "user", UUID().uuidString()), configuration_(keptConfiguration(std::move(configuration))),
      reporterConfig_(std::move(reporterConfig))
{
}

ConcreteApp::~ConcreteApp() = default;

const std::shared_ptr<CrashReporterService>& ConcreteApp::crashReporter()
{
    // Made on first use rather than in the constructor, because the reader passed here needs
    // weak_from_this(), which is still empty during construction. No lock guards this test, so
    // first calls must not run concurrently.
    if (!crashReporter_)
        crashReporter_ = std::make_shared<CrashReporterService>(configuration_, serviceUserIdReader(), reporterConfig_);
    return crashReporter_;
}

std::shared_ptr<ServiceFactory> ConcreteApp::serviceFactory()
{
    return std::static_pointer_cast<ServiceFactory>(shared_from_this());
}

void ConcreteApp::initialize()
{
    // With the development switch on, the stored identifier is neither read nor created.
    std::string identifier = App::isUsedFakeUserId() ? developmentServiceUserId : defaultServiceUserId();
    // Must precede the crash reporter's setup, since the reader given to it returns this
    // identifier.
    setServiceUserId(identifier);
    mainLog()->verbose("UID: " + identifier);
    crashReporter()->setupCrashReporter();

    consentSettings_ = std::make_unique<AnalyticsSettings>();
    // Covers tracking that is already off at start; the observer below handles later changes. It
    // asks for the current consent again, so turning tracking on deletes nothing.
    if (!AWSAnalyticsService::isTrackingAllowed())
        AWSAnalyticsService::discardKept();
    consentSettings_->observe(consentSettings_->isTrackingEnabledSetting().key(), false, [] {
        if (!AWSAnalyticsService::isTrackingAllowed())
            AWSAnalyticsService::discardKept();
    });
}

std::shared_ptr<ReportModel> ConcreteApp::makeReportModel(const URL& url, const std::optional<Data>& data)
{
    if (!configuration_)
        return defaultModels_.makeReportModel(url, data);
    return std::make_shared<AWSReportModel>(url, data, configuration_, serviceUserIdReader());
}

std::shared_ptr<FeedbackModel> ConcreteApp::makeFeedbackModel()
{
    if (!configuration_)
        return defaultModels_.makeFeedbackModel();
    return std::make_shared<AWSFeedbackModel>(configuration_, serviceUserIdReader());
}

// There is no default model here: the same reporter is returned each time, and it receives a null
// configuration when none was loaded.
std::shared_ptr<CrashReportingModel> ConcreteApp::makeCrashReportingModel() { return crashReporter(); }

std::shared_ptr<AnalyticsModel> ConcreteApp::makeAnalyticsModel()
{
    if (!configuration_)
        return defaultModels_.makeAnalyticsModel();
    return std::make_shared<AWSAnalyticsModel>();
}

std::function<std::string()> ConcreteApp::serviceUserIdReader()
{
    // The capture is weak because this object owns the crash reporter, which is given such a
    // reader: a strong one kept there would form a cycle and neither would be freed. Once the
    // application object is gone, the reader answers "unknown".
    return [app = weak_from_this()] {
        auto strong = app.lock();
        return strong ? strong->serviceUserId() : std::string("unknown");
    };
}

}  // namespace ondrix

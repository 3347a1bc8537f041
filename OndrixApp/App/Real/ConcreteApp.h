#pragma once
// The application object of every run of the application: it fixes the installation's identity
// towards the maker's service, prepares the crash reporter before the first window exists, and is
// the factory of the models that talk to the service. Without a service configuration the report,
// feedback and analytics models are the default ones, which send nothing: analytics only logs, and a
// report or feedback submission fails, saying that nothing was sent.
#include "OndrixAppTarget/Real/Api/ServiceConfiguration.h"

#include "OndrixApp/App.h"
#include "OndrixApp/Services/DefaultServiceFactory.h"
#include "OndrixApp/Services/ServiceFactory.h"
#include "OndrixApp/Settings/Persisted/AnalyticsSettings.h"

#include "CrashReporter/CrashReporter.h"
#include "vynSettings/SettingsProperty.h"

#include <memory>
#include <optional>
#include <string>

namespace ondrix {

class CrashReporterService;

class ConcreteApp : public App, public ServiceFactory, public std::enable_shared_from_this<ConcreteApp> {
public:
    // The identity used when App::isUsedFakeUserId() is on.
    static constexpr const char* developmentServiceUserId = "lbf-jwd-tlojqg";

    // Loads the service configuration of the current server environment.
    ConcreteApp();
    ConcreteApp(std::optional<ServiceConfiguration> configuration, CrashReporterConfig reporterConfig);
    ~ConcreteApp() override;

    // "serviceId" in the group "user"; the first read of an installation stores a new UUID text.
    virtual std::string defaultServiceUserId() const { return defaultServiceUserId_.wrappedValue(); }
    virtual void setDefaultServiceUserId(std::string value) { defaultServiceUserId_.setWrappedValue(std::move(value)); }
    virtual const qo::SettingsProperty<std::string>& defaultServiceUserIdSetting() const { return defaultServiceUserId_; }
    // The one crash-report service of the process, made on first use.
    virtual const std::shared_ptr<CrashReporterService>& crashReporter();

    // This object itself; make it through std::make_shared.
    std::shared_ptr<ServiceFactory> serviceFactory() override;
    // Sets the service user identifier, then prepares the crash reporter, and deletes the analytics
    // events kept from earlier runs whenever tracking is, or is turned, off.
    void initialize() override;
    void willFinishLaunching() override {}

    std::shared_ptr<ReportModel> makeReportModel(const URL& url, const std::optional<Data>& data) override;
    std::shared_ptr<FeedbackModel> makeFeedbackModel() override;
    std::shared_ptr<CrashReportingModel> makeCrashReportingModel() override;
    std::shared_ptr<AnalyticsModel> makeAnalyticsModel() override;

private:
    // Reads this object's identifier at each call, as long as the object exists.
    std::function<std::string()> serviceUserIdReader();

    qo::SettingsProperty<std::string> defaultServiceUserId_;
    std::unique_ptr<AnalyticsSettings> consentSettings_;
    std::shared_ptr<CrashReporterService> crashReporter_;
    std::shared_ptr<const ServiceConfiguration> configuration_;
    CrashReporterConfig reporterConfig_;
    DefaultServiceFactory defaultModels_;
};

}  // namespace ondrix

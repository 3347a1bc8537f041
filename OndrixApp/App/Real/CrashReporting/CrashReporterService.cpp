#include "OndrixAppTarget/Real/CrashReporting/CrashReporterService.h"

#include "OndrixAppTarget/Common/MainLog.h"

#include "CrashReporter/CrashReport.h"

namespace ondrix {

CrashReporterService::CrashReporterService(std::shared_ptr<const ServiceConfiguration> configuration,
                                           Api::ServiceUserId serviceUserId, CrashReporterConfig reporterConfig)
    : configuration_(std::move(configuration)), serviceUserId_(std::move(serviceUserId)),
      reporterConfig_(std::move(reporterConfig))
{
}

AnalyticsSettings& CrashReporterService::analyticsSettings()
{
    if (!analyticsSettings_)
        analyticsSettings_ = std::make_unique<AnalyticsSettings>();
    return *analyticsSettings_;
}

Api* CrashReporterService::api()
{
    if (!api_ && configuration_) {
        api_ = std::make_unique<Api>(ApiSubject::crashReport, configuration_, serviceUserId_);
        api_->setSessionConsent([this] { return analyticsSettings().isCrashReportingEnabled(); });
    }
    return api_.get();
}

std::shared_ptr<CrashReporter> CrashReporterService::makeCrashReporter()
{
    auto reporter = CrashReporter::make(reporterConfig_);
    if (!reporter) {
        mainLog()->error("Could not create an instance of CrashReporter.");
        return nullptr;
    }
    try {
        reporter->enable();
    } catch (const CrashReporterError& error) {
        mainLog()->error(error);
        return nullptr;
    }
    mainLog()->verbose("Crash reporter started.");
    return reporter;
}

void CrashReporterService::setupCrashReporter()
{
    mainLog()->info("Will prepare crash reporter.");
    crashReporter_ = makeCrashReporter();
    AnalyticsSettings& settings = analyticsSettings();
    if (!settings.isCrashReportingEnabled())
        discardKeptReports();
    settings.observe<CrashReporterService>(shared_from_this(), settings.isCrashReportingEnabledSetting().key(), false,
                                           [](const std::shared_ptr<CrashReporterService>& service) {
                                               bool isEnabled = service->analyticsSettings().isCrashReportingEnabled();
                                               mainLog()->verbose(std::string("Is Crash reporting Enabled: ") +
                                                                  (isEnabled ? "true" : "false"));
                                               if (isEnabled)
                                                   service->submitPendingCrashReport();
                                               else
                                                   service->discardKeptReports();
                                           });
}

void CrashReporterService::forceCrash() { ::forceCrash(); }

void CrashReporterService::submitPendingCrashReport()
{
    if (!analyticsSettings().isCrashReportingEnabled()) {
        mainLog()->verbose("Unable to submit crash report (if any). Not allowed.");
        return;
    }
    Api* client = api();
    // Made now, the session sends again what earlier runs handed to it.
    if (client)
        client->session();
    auto report = getPendingCrashReport();
    if (!report)
        return;
    if (!client) {
        mainLog()->info("No service configured; the crash report is kept.");
        return;
    }
    // One report is one request: a report the session already has is not sent a second time.
    if (client->keepsCrashReport(*report)) {
        mainLog()->verbose("The pending crash report is already handed over; it is purged.");
        if (!crashReporter_->purgePendingCrashReport())
            mainLog()->error("Could not purge pending crash report.");
        return;
    }
    mainLog()->verbose("Will submit pending crash report.");
    client->submitCrashReport(*report, [weakSelf = weak_from_this()](const std::optional<Failure>& failure) {
        if (failure) {
            logError(*failure);
            return;
        }
        mainLog()->verbose("Will purge pending crash report.");
        auto self = weakSelf.lock();
        if (self && self->crashReporter_ && !self->crashReporter_->purgePendingCrashReport())
            mainLog()->error("Could not purge pending crash report.");
    });
}

// A developer's deliberate action: the crash-report switch is not asked.
void CrashReporterService::submitTestabilityCrashReport()
{
    mainLog()->verbose("Will submit testability crash report.");
    Api* client = api();
    if (!client) {
        mainLog()->info("No service configured; nothing is sent.");
        return;
    }
    client->submitCrashReport("TestabilityCrashReport", [](const std::optional<Failure>& failure) {
        if (failure)
            logError(*failure);
        else
            mainLog()->verbose("Testability crash report submission is completed.");
    });
}

void CrashReporterService::discardKeptReports()
{
    if (api_ && api_->hasSession())
        api_->session().discardKept();
    else
        BackgroundAPISession::discardKept(BackgroundAPISession::Kind::crashReport);
}

std::optional<std::string> CrashReporterService::getPendingCrashReport()
{
    if (!crashReporter_) {
        mainLog()->verbose("Creash reporter is not initialized.");
        return std::nullopt;
    }
    if (!crashReporter_->hasPendingCrashReport())
        return std::nullopt;
    mainLog()->verbose("Will load pending cash report.");
    Data data;
    try {
        data = crashReporter_->loadPendingCrashReportData();
    } catch (const CrashReporterError& error) {
        mainLog()->error(error);
        return std::nullopt;
    }
    CrashReport report;
    try {
        report = CrashReport::parse(data);
    } catch (const CrashReportError& error) {
        mainLog()->error(error);
        return std::nullopt;
    }
    std::string text = CrashReportTextFormatter::stringValueForCrashReport(report);
    if (text.empty()) {
        mainLog()->error("Can't convert report to text");
        return std::nullopt;
    }
    return text;
}

}  // namespace ondrix

#pragma once
// Crash reporting towards the maker's service: installs the process's crash reporter at start-up and,
// while the user allows crash reports, hands the report of the last crash to the crash-report
// transfer session and then deletes it: from then on the session's spool is that report, sent (again
// at each start, while allowed) until the service takes it. While crash reports are not allowed
// nothing is sent, the test report included, and what the spool kept is deleted.
#include "OndrixAppTarget/Real/Api/Api.h"

#include "OndrixApp/Services/CrashReportingModel.h"
#include "OndrixApp/Settings/Persisted/AnalyticsSettings.h"

#include "CrashReporter/CrashReporter.h"

#include <memory>
#include <optional>
#include <string>

namespace ondrix {

class CrashReporterService : public CrashReportingModel, public std::enable_shared_from_this<CrashReporterService> {
public:
    // Without a configuration nothing is sent, and pending reports stay on disk.
    CrashReporterService(std::shared_ptr<const ServiceConfiguration> configuration, Api::ServiceUserId serviceUserId,
                         CrashReporterConfig reporterConfig = {});

    // Absent until setupCrashReporter(), and for good when it could not be made or enabled.
    const std::shared_ptr<CrashReporter>& crashReporter() const { return crashReporter_; }
    void setCrashReporter(std::shared_ptr<CrashReporter> reporter) { crashReporter_ = std::move(reporter); }
    // Made on first use and kept.
    AnalyticsSettings& analyticsSettings();
    // Made on first use and kept; null without a configuration.
    Api* api();

    // Installs the crash reporter and watches the crash-report switch; call once, on the main thread.
    virtual void setupCrashReporter();

    [[noreturn]] void forceCrash() override;
    // Sends the pending report when the user allows it.
    void submitPendingCrashReport() override;
    // Sends the text "TestabilityCrashReport", whatever the crash-report switch says; never purges the pending report.
    void submitTestabilityCrashReport() override;

    // Deletes the crash reports the transfer session kept, sending nothing more.
    void discardKeptReports();

    // The pending report as text, or nothing.
    std::optional<std::string> getPendingCrashReport();
    // An enabled crash reporter, or null.
    std::shared_ptr<CrashReporter> makeCrashReporter();

private:
    std::shared_ptr<const ServiceConfiguration> configuration_;
    Api::ServiceUserId serviceUserId_;
    CrashReporterConfig reporterConfig_;
    std::shared_ptr<CrashReporter> crashReporter_;
    std::unique_ptr<AnalyticsSettings> analyticsSettings_;
    std::unique_ptr<Api> api_;
};

}  // namespace ondrix

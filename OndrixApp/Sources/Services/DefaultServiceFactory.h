#pragma once
// The factory used when no service is configured: nothing leaves the machine. Analytics only logs, and a
// report or feedback submission fails with the message that nothing was sent.
#include "OndrixApp/Services/CrashReportingModel.h"
#include "OndrixApp/Services/ServiceFactory.h"

namespace ondrix {

class DefaultCrashReportingModel : public CrashReportingModel {
public:
    // Stops the process with a trap.
    [[noreturn]] void forceCrash() override;
    void submitPendingCrashReport() override {}
    void submitTestabilityCrashReport() override {}
};

class DefaultServiceFactory : public ServiceFactory {
public:
    std::shared_ptr<ReportModel> makeReportModel(const URL& url, const std::optional<Data>& data) override;
    std::shared_ptr<FeedbackModel> makeFeedbackModel() override;
    std::shared_ptr<CrashReportingModel> makeCrashReportingModel() override;
    std::shared_ptr<AnalyticsModel> makeAnalyticsModel() override;
};

}  // namespace ondrix

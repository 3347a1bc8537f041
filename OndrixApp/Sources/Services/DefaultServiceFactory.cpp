/*
 * Builds the service models for running without a configured service, each call returning a new
 * object. The report model keeps its own address and bytes, since its constructor takes both by
 * value.
 */
#include "OndrixApp/Services/DefaultServiceFactory.h"

#include "OndrixApp/Services/Analytics/AnalyticsModel.h"
#include "OndrixApp/Services/FeedbackModel.h"
#include "OndrixApp/Services/ReportModel.h"

namespace ondrix {

// The trap ends the process without unwinding the stack or running destructors.
void DefaultCrashReportingModel::forceCrash() { __builtin_trap(); }

std::shared_ptr<ReportModel> DefaultServiceFactory::makeReportModel(const URL& url, const std::optional<Data>& data)
{
    return std::make_shared<ReportModel>(url, data);
}

std::shared_ptr<FeedbackModel> DefaultServiceFactory::makeFeedbackModel() { return std::make_shared<FeedbackModel>(); }

std::shared_ptr<CrashReportingModel> DefaultServiceFactory::makeCrashReportingModel()
{
    return std::make_shared<DefaultCrashReportingModel>();
}

std::shared_ptr<AnalyticsModel> DefaultServiceFactory::makeAnalyticsModel() { return std::make_shared<AnalyticsModel>(); }

}  // namespace ondrix

#pragma once
// The one way the screens reach the outside world: a factory of the four service models.
#include "Foundation/Data.h"
#include "Foundation/URL.h"

#include <memory>
#include <optional>

namespace ondrix {

class AnalyticsModel;
class CrashReportingModel;
class FeedbackModel;
class ReportModel;

class ServiceFactory {
public:
    virtual ~ServiceFactory() = default;
    virtual std::shared_ptr<ReportModel> makeReportModel(const URL& url, const std::optional<Data>& data) = 0;
    virtual std::shared_ptr<FeedbackModel> makeFeedbackModel() = 0;
    virtual std::shared_ptr<CrashReportingModel> makeCrashReportingModel() = 0;
    virtual std::shared_ptr<AnalyticsModel> makeAnalyticsModel() = 0;
};

}  // namespace ondrix

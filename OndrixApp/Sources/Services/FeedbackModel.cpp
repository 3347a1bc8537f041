#include "OndrixApp/Services/FeedbackModel.h"
#include "OndrixApp/Services/ReportModel.h"

namespace ondrix {

void FeedbackModel::submit() { simulateSubmission(shared_from_this()); }

void ReportModel::submit() { simulateSubmission(shared_from_this()); }

}  // namespace ondrix

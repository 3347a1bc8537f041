/*
 * Fails both kinds of submission through one shared path; shared_from_this() requires that a
 * shared_ptr already owns the model.
 */
#include "OndrixApp/Services/FeedbackModel.h"
#include "OndrixApp/Services/ReportModel.h"

namespace ondrix {

void FeedbackModel::submit() { failWithoutService(shared_from_this(), "feedback"); }

void ReportModel::submit() { failWithoutService(shared_from_this(), "report"); }

}  // namespace ondrix

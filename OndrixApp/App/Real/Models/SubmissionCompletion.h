#pragma once
#include "OndrixAppTarget/Real/Api/Api.h"

#include "OndrixApp/Services/SubmissionEvents.h"

namespace ondrix {

// Completes a model's submission on the main queue: the outcome, then busy false; nothing once the
// model is gone.
Api::Completion submissionCompletion(std::weak_ptr<SubmissionEvents> model);

}  // namespace ondrix

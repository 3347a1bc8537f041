#include "OndrixAppUI/Common/Failures.h"

#include "OndrixApp/Services/SubmissionEvents.h"

#include "AppKitQt/NSResponder.h"

#include <stdexcept>

namespace ondrix {

namespace {

const char* const unknownFailure = "An unknown error occurred.";

}  // namespace

std::string describing(const Failure& failure) { return failure.error() ? failure.message() : unknownFailure; }

void reportFailure(qo::FailureReporting& receiver, const Failure& failure)
{
    // Nothing went wrong here: the model has already logged its warning, and the user is told.
    if (isUnsentWithoutService(failure)) {
        if (auto* responder = dynamic_cast<NSResponder*>(&receiver)) responder->presentError(*failure.platformError());
        return;
    }
    if (const std::exception* error = failure.error()) {
        receiver.reportFailure(*error);
        return;
    }
    receiver.reportFailure(std::runtime_error(unknownFailure));
}

}  // namespace ondrix

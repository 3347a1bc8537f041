#include "OndrixAppUI/Common/Failures.h"

#include <stdexcept>

namespace ondrix {

namespace {

const char* const unknownFailure = "An unknown error occurred.";

}  // namespace

std::string describing(const Failure& failure) { return failure.error() ? failure.message() : unknownFailure; }

void reportFailure(qo::FailureReporting& receiver, const Failure& failure)
{
    if (const std::exception* error = failure.error()) {
        receiver.reportFailure(*error);
        return;
    }
    receiver.reportFailure(std::runtime_error(unknownFailure));
}

}  // namespace ondrix

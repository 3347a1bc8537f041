#include "OndrixAppUI/Common/Failures.h"

#include <stdexcept>

namespace ondrix {

namespace {

const char* const unknownFailure = "An unknown error occurred.";

}  // namespace

std::string describing(const std::exception_ptr& failure)
{
    try {
        if (failure) std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return unknownFailure;
    }
    return {};
}

void reportFailure(qo::FailureReporting& receiver, const std::exception_ptr& failure)
{
    try {
        if (failure) std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        receiver.reportFailure(error);
    } catch (...) {
        receiver.reportFailure(std::runtime_error(unknownFailure));
    }
}

}  // namespace ondrix

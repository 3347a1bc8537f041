/*
 * Gives a submission without a service its outcome: a recognisable failure, delivered through the
 * model's events. The failure carries a fixed domain and code, and isUnsentWithoutService looks
 * for that same pair, so it can be told apart without reading the text.
 */
#include "OndrixApp/Services/SubmissionEvents.h"

#include "OndrixApp/AppLog.h"

#include "Dispatch/DispatchQueue.h"
#include "Foundation/NSError.h"

namespace ondrix {

namespace {

constexpr const char* unsentDomain = "OndrixApp.SubmissionError";
constexpr long noServiceCode = 1;

}  // namespace

Failure unsentWithoutService(const std::string& what)
{
    std::string description = "The " + what +
                              " was not sent: no report service is configured, so nothing left this computer. "
                              "How to set one up is in the README, under \u201CService configuration\u201D.";
    return Failure("Submitting to the service",
                   NSError(unsentDomain, noServiceCode, {{NSLocalizedDescriptionKey, description}}));
}

bool isUnsentWithoutService(const Failure& failure)
{
    // A failure with no platform error gives null here and counts as some other failure.
    const NSError* error = failure.platformError();
    return error && error->domain() == unsentDomain && error->code() == noServiceCode;
}

void SubmissionEvents::failWithoutService(std::shared_ptr<SubmissionEvents> model, const std::string& what)
{
    model->onBusy().fire(true);
    // Deferring lets submit() return before the failure arrives, so handlers attached right after
    // the call on the main thread still get it.
    DispatchQueue::main().async([model, what] {
        appLog()->warn("The " + what + " was not sent: no report service is configured.");
        // Busy is cleared before the error fires; onCompleted stays silent on this path.
        model->onBusy().fire(false);
        model->onError().fire(unsentWithoutService(what));
    });
}

}  // namespace ondrix

#pragma once
// Reporting to the user: a failure is logged and presented with the responder's `presentError`, a success
// message is presented alone. Mix the classes into a responder (view, view controller, window); overriding
// `reportFailure` or `reportSuccess` receives every report, also the queued ones (bring the other overloads
// back with a using-declaration).
//
// The queued forms run on the given queue; the presentation itself always happens on the main thread.
// While a report waits, it keeps a receiver that is owned by a shared pointer alive; a receiver owned by its
// superview that goes meanwhile is not reported to.

#include "Dispatch/DispatchQueue.h"
#include "Foundation/NSError.h"
#include "vynFoundationLogging/Log.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>

class NSResponder;

namespace qo {

// The toolkit's log, subsystem "ui"; made once, on first use.
Log<DefaultLogCategory>& uiLog();

// What both kinds of report share: the responder that presents, and keeping the receiver while a report waits.
class ReportingReceiver : public std::enable_shared_from_this<ReportingReceiver> {
public:
    virtual ~ReportingReceiver() = default;

protected:
    // Sends `presentError` to this object's responder, on the main thread; nothing when it is no responder.
    void present(const NSError& error);
    // Runs the work on the queue with this receiver, while it is there.
    void schedule(const DispatchQueue& queue, std::function<void(ReportingReceiver&)> work);
};

class FailureReporting : public virtual ReportingReceiver {
public:
    // Logs the error as an error line of category `view`, then presents it bridged to an `NSError`.
    virtual void reportFailure(const std::exception& error);
    // Bridges the error now and reports it on the queue.
    void reportFailure(const std::exception& error, const DispatchQueue& queue);
    // Runs the body; what it throws is reported at once, and not passed on.
    void performReportingFailure(const std::function<void()>& body);
    // Runs the body now; what it throws is reported on the queue.
    void performReportingFailure(const DispatchQueue& queue, const std::function<void()>& body);
};

class SuccessReporting : public virtual ReportingReceiver {
public:
    // Presents the message as an error's description; nothing is logged.
    virtual void reportSuccess(const std::string& message);
    void reportSuccess(const std::string& message, const DispatchQueue& queue);
};

}  // namespace qo

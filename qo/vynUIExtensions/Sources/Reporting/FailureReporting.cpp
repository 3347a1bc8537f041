#include "vynUIExtensions/Reporting/FailureReporting.h"

#include "AppKitQt/NSResponder.h"
#include "Dispatch/MainLoop.h"

#include <source_location>

namespace qo {

Log<DefaultLogCategory>& uiLog()
{
    // Made once, also when first used from several threads, and never destroyed, so objects torn down
    // at exit can still log.
    static auto* log = new Log<DefaultLogCategory>("ui");
    return *log;
}

namespace {

// The receiver of a waiting report: kept by a strong reference when it is shared, else watched.
class Held {
public:
    explicit Held(ReportingReceiver& receiver) : raw_(&receiver), strong_(receiver.weak_from_this().lock())
    {
        if (auto* object = dynamic_cast<NSObject*>(&receiver); object && !strong_) {
            watched_ = object;
            isWatched_ = true;
        }
    }

    ReportingReceiver* get() const
    {
        if (isWatched_ && !watched_) return nullptr;
        return raw_;
    }

private:
    ReportingReceiver* raw_;
    std::shared_ptr<ReportingReceiver> strong_;
    NSWeakReference<NSObject> watched_;
    bool isWatched_ = false;
};

// A message carried as an error.
struct FakeError : std::exception {
    explicit FakeError(std::string description) : description(std::move(description)) {}
    const char* what() const noexcept override { return description.c_str(); }
    std::string description;
};

}  // namespace

void ReportingReceiver::present(const NSError& error)
{
    if (!MainLoop::isMainThread()) {
        // Qt's widgets live on the main thread only.
        DispatchQueue::main().async([held = Held(*this), error] {
            if (ReportingReceiver* receiver = held.get()) receiver->present(error);
        });
        return;
    }
    if (auto* responder = dynamic_cast<NSResponder*>(this)) responder->presentError(error);
}

void ReportingReceiver::schedule(const DispatchQueue& queue, std::function<void(ReportingReceiver&)> work)
{
    queue.async([held = Held(*this), work = std::move(work)]() mutable {
        if (ReportingReceiver* receiver = held.get()) work(*receiver);
        // A receiver whose last owner was the report goes on the main thread, where its widgets live.
        if (!MainLoop::isMainThread()) DispatchQueue::main().async([release = std::move(held)] {});
    });
}

void FailureReporting::reportFailure(const std::exception& error)
{
    std::source_location where = std::source_location::current();
    uiLog().error(DefaultLogCategory::view, error,
                  LogFacade::Position("reportFailure(error:)", where.file_name(), where.line()));
    present(NSError::from(error));
}

void FailureReporting::reportFailure(const std::exception& error, const DispatchQueue& queue)
{
    schedule(queue, [bridged = NSError::from(error)](ReportingReceiver& receiver) {
        dynamic_cast<FailureReporting&>(receiver).reportFailure(bridged);
    });
}

void FailureReporting::performReportingFailure(const std::function<void()>& body)
{
    try {
        body();
    } catch (const std::exception& error) {
        reportFailure(error);
    }
}

void FailureReporting::performReportingFailure(const DispatchQueue& queue, const std::function<void()>& body)
{
    try {
        body();
    } catch (const std::exception&) {
        schedule(queue, [thrown = std::current_exception()](ReportingReceiver& receiver) {
            try {
                std::rethrow_exception(thrown);
            } catch (const std::exception& error) {
                dynamic_cast<FailureReporting&>(receiver).reportFailure(error);
            }
        });
    }
}

void SuccessReporting::reportSuccess(const std::string& message) { present(NSError::from(FakeError(message))); }

void SuccessReporting::reportSuccess(const std::string& message, const DispatchQueue& queue)
{
    schedule(queue, [message](ReportingReceiver& receiver) {
        dynamic_cast<SuccessReporting&>(receiver).reportSuccess(message);
    });
}

}  // namespace qo

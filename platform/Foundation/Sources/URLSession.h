#pragma once
// The URL loading system over libcurl: one worker thread per session runs every transfer, and
// completion handlers and delegate calls run on the session's serial delegate queue. Only http and
// https are loaded; TLS peers are always verified and redirects are not followed.
//
// A peer cannot hold a transfer or the process's memory: an answer's body holds at most
// URLSession::maximumAnswerSize bytes (past it the transfer stops and fails with
// dataLengthExceedsMaximum), and a request fails as timed out when it goes its timeout interval
// without a byte, averages less than URLSession::minimumBytesPerSecond over that interval, or has
// not ended within the configuration's timeoutIntervalForResource.
//
// Linux has no transfer service that outlives the process, so a background session stands in for
// one with a spool: "$XDG_STATE_HOME/ondrix/Transfers/<identifier>/" (or "~/.local/state/…"). A
// download task's request is written there, atomically, before the task is returned. The entry is
// removed once the service has taken it (2xx). It is kept, and sent again by this session after a
// back-off (the answer's Retry-After when it gives one), on a transport failure or an answer that
// refuses it for now: 408, 429, 5xx, 401 and 403 (a credential that has expired is renewed by the
// resend preparer). Any other answer drops it, once the configuration's spool reporter has been
// told. A new session with the identifier sends every kept entry again as a download task of its
// own. The spool is bounded: entries older than the limits' age expire, and past the count or the
// bytes the oldest are dropped, each with a report. Entries are locked while a task owns them, so
// two live sessions never send one twice. An entry is read only as a regular file within the spool's
// bytes (opened without waiting); one that cannot be read as a request is renamed "<name>.unreadable"
// with a report, never sent and never removed unseen. A download task's answer reaches the delegate as
// a temporary file that is removed when the call returns, whatever the delegate does; the first
// background session of a process removes those that a process which died meanwhile left.
#include "Foundation/Data.h"
#include "Foundation/URLRequest.h"
#include "Foundation/URLResponse.h"

#include "Combine/Publisher.h"
#include "Dispatch/DispatchQueue.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace url_session_detail {
class Engine;
struct SessionState;
class SpoolEntry;
struct TaskCore;
}  // namespace url_session_detail

class URLSession;

// A task of a session: made suspended, started by resume().
class URLSessionTask {
public:
    enum class State { running, suspended, canceling, completed };

    virtual ~URLSessionTask() = default;

    std::uint64_t taskIdentifier() const;
    State state() const;
    // The answer's metadata once it has come; none before, and none after a transport failure.
    std::shared_ptr<URLResponse> response() const;
    // The caller's name for the task; a kept request keeps it through later sessions.
    const std::string& taskDescription() const;

    // Starts a suspended task; does nothing otherwise.
    void resume();
    // Stops the transfer; a task that has not completed yet completes with URLError::Code::cancelled.
    void cancel();

protected:
    URLSessionTask(std::shared_ptr<url_session_detail::TaskCore> core,
                   std::weak_ptr<url_session_detail::Engine> engine);

private:
    friend class URLSession;

    std::shared_ptr<url_session_detail::TaskCore> core_;
    std::weak_ptr<url_session_detail::Engine> engine_;
};

class URLSessionDataTask : public URLSessionTask {
private:
    friend class URLSession;
    using URLSessionTask::URLSessionTask;
};

// Its answer's body reaches the session's delegate as a file.
class URLSessionDownloadTask : public URLSessionTask {
public:
    // Whether its request is in a background session's spool, to be sent again until it is taken.
    bool isKept() const { return isKept_; }

private:
    friend class URLSession;
    friend struct url_session_detail::SessionState;
    using URLSessionTask::URLSessionTask;
    bool isKept_ = false;
};

// Told of the outcome of a session's download tasks, on the session's delegate queue.
class URLSessionDelegate {
public:
    virtual ~URLSessionDelegate() = default;

    // The body of an HTTP answer, whatever its status, in a file that is removed when this returns.
    virtual void urlSessionDidFinishDownloadingTo(URLSessionDownloadTask& task, const URL& location);
    // Last call for a task; the error is null when an answer came.
    virtual void urlSessionDidCompleteWithError(URLSessionTask& task, std::exception_ptr error);
};

// How a session behaves. A background session (one with an identifier) keeps each download task's
// request in a spool folder of its own until an answer has come, so a transfer that the process
// could not finish is sent again by the next session with the same identifier (see URLSession).
class URLSessionConfiguration {
public:
    static URLSessionConfiguration defaultSessionConfiguration() { return URLSessionConfiguration({}); }
    // The identifier names the spool folder: letters, digits and "-_.@" only, or the process stops.
    static URLSessionConfiguration background(std::string identifier);

    const std::optional<std::string>& identifier() const { return identifier_; }

    // Kept for callers; Linux has no notion of these networks, so they change nothing.
    bool isDiscretionary() const { return isDiscretionary_; }
    void setDiscretionary(bool value) { isDiscretionary_ = value; }
    bool allowsCellularAccess() const { return allowsCellularAccess_; }
    void setAllowsCellularAccess(bool value) { allowsCellularAccess_ = value; }
    bool allowsExpensiveNetworkAccess() const { return allowsExpensiveNetworkAccess_; }
    void setAllowsExpensiveNetworkAccess(bool value) { allowsExpensiveNetworkAccess_ = value; }
    bool allowsConstrainedNetworkAccess() const { return allowsConstrainedNetworkAccess_; }
    void setAllowsConstrainedNetworkAccess(bool value) { allowsConstrainedNetworkAccess_ = value; }
    // No process is ever launched for a session's events here.
    bool sessionSendsLaunchEvents() const { return sessionSendsLaunchEvents_; }
    void setSessionSendsLaunchEvents(bool value) { sessionSendsLaunchEvents_ = value; }

    // Sent with every request that does not set the field itself.
    const URLRequest::HeaderFields& httpAdditionalHeaders() const { return httpAdditionalHeaders_; }
    void setHTTPAdditionalHeaders(URLRequest::HeaderFields fields) { httpAdditionalHeaders_ = std::move(fields); }

    // Called with each kept request of a background session before it is sent again, on the thread
    // that makes the session; it returns the request to send (a freshly signed one, say). When it
    // throws, the entry stays kept for a later session and is not sent.
    using ResendPreparer = std::function<URLRequest(URLRequest request)>;
    const ResendPreparer& resendPreparer() const { return resendPreparer_; }
    void setResendPreparer(ResendPreparer preparer) { resendPreparer_ = std::move(preparer); }

    // The bounds of a background session's spool.
    struct SpoolLimits {
        std::size_t maxCount = 500;
        std::size_t maxBytes = 16 * 1024 * 1024;
        std::chrono::seconds maxAge{30 * 24 * 3600};
    };
    const SpoolLimits& spoolLimits() const { return spoolLimits_; }
    void setSpoolLimits(SpoolLimits limits) { spoolLimits_ = limits; }

    // The wait before a kept request is sent again: the initial delay, doubled at each attempt, never
    // more than the maximum; a Retry-After of the answer replaces it, but never waits less than the
    // initial delay nor more than the maximum.
    struct RetryBackoff {
        std::chrono::milliseconds initial{30'000};
        std::chrono::milliseconds maximum{3'600'000};
    };
    const RetryBackoff& retryBackoff() const { return retryBackoff_; }
    void setRetryBackoff(RetryBackoff backoff) { retryBackoff_ = backoff; }

    // The longest any request of the session may take, from its start to its end, in seconds.
    double timeoutIntervalForResource() const { return timeoutIntervalForResource_; }
    void setTimeoutIntervalForResource(double seconds) { timeoutIntervalForResource_ = seconds; }

    // Told, on any thread, of each kept request that is dropped (refused, expired, past the limits).
    using SpoolReporter = std::function<void(const std::string& message)>;
    const SpoolReporter& spoolReporter() const { return spoolReporter_; }
    void setSpoolReporter(SpoolReporter reporter) { spoolReporter_ = std::move(reporter); }

private:
    explicit URLSessionConfiguration(std::optional<std::string> identifier) : identifier_(std::move(identifier)) {}

    std::optional<std::string> identifier_;
    bool isDiscretionary_ = false;
    bool allowsCellularAccess_ = true;
    bool allowsExpensiveNetworkAccess_ = true;
    bool allowsConstrainedNetworkAccess_ = true;
    bool sessionSendsLaunchEvents_ = true;
    URLRequest::HeaderFields httpAdditionalHeaders_;
    ResendPreparer resendPreparer_;
    SpoolLimits spoolLimits_;
    RetryBackoff retryBackoff_;
    double timeoutIntervalForResource_ = 300;
    SpoolReporter spoolReporter_;
};

class URLSession {
public:
    // Exactly one of data and error is set; a response comes with every answer that was received.
    using DataTaskCompletion =
        std::function<void(std::optional<Data> data, std::shared_ptr<URLResponse> response, std::exception_ptr error)>;

    struct DataTaskOutput {
        Data data;
        std::shared_ptr<URLResponse> response;
    };

    // The most bytes an answer's body may hold: the service answers with small JSON.
    static constexpr std::size_t maximumAnswerSize = 1024 * 1024;
    // A request that averages fewer bytes a second over its timeout interval is ended.
    static constexpr long minimumBytesPerSecond = 100;

    // A session with the default configuration and no delegate.
    URLSession();
    // The delegate is held weakly; the calls stop when it is gone.
    explicit URLSession(URLSessionConfiguration configuration, std::weak_ptr<URLSessionDelegate> delegate = {});
    ~URLSession();
    URLSession(const URLSession&) = delete;
    URLSession& operator=(const URLSession&) = delete;

    // The process's shared session; it lives as long as the process.
    static std::shared_ptr<URLSession> shared();

    const URLSessionConfiguration& configuration() const { return configuration_; }
    const DispatchQueue& delegateQueue() const { return delegateQueue_; }

    // A suspended task; task identifiers count from 1 in each session.
    std::shared_ptr<URLSessionDataTask> dataTask(URLRequest request, DataTaskCompletion completion);
    // A suspended task whose outcome goes to the delegate. In a background session the request is
    // in the spool when this returns.
    std::shared_ptr<URLSessionDownloadTask> downloadTask(URLRequest request);
    // The same with a description, which the spool keeps with the request (it is not sent).
    std::shared_ptr<URLSessionDownloadTask> downloadTask(URLRequest request, std::string taskDescription);
    // Whether the spool keeps a request with that description, waiting or in flight.
    bool keepsRequestDescribed(const std::string& taskDescription) const;

    using TasksCompletion = std::function<void(std::vector<std::shared_ptr<URLSessionDataTask>> dataTasks,
                                               std::vector<std::shared_ptr<URLSessionTask>> uploadTasks,
                                               std::vector<std::shared_ptr<URLSessionDownloadTask>> downloadTasks)>;
    // The tasks not yet completed at the call (a background session's resent entries among them),
    // delivered on the delegate queue. There are no upload tasks, so that list is always empty.
    void getTasksWithCompletionHandler(TasksCompletion completion) const;

    // Starts a task on each subscription and delivers, on the delegate queue, its one value and finish,
    // or its failure. Once the subscription is cancelled or released the transfer stops and nothing
    // more is delivered.
    std::shared_ptr<Publisher<DataTaskOutput>> dataTaskPublisher(URLRequest request);

    // Cancels this session's download tasks and removes every kept request of its spool, so that
    // nothing more of it is sent (the user withdrew consent, say).
    void discardKeptRequests();
    // The same for a spool whose session this process has not made.
    static void discardKeptRequests(const std::string& identifier);

private:

    URLSessionConfiguration configuration_;
    DispatchQueue delegateQueue_;
    std::shared_ptr<url_session_detail::Engine> engine_;
    std::shared_ptr<url_session_detail::SessionState> state_;
};

#pragma once
// The URL loading system over libcurl: one worker thread per session runs every transfer, and
// completion handlers and delegate calls run on the session's serial delegate queue. Only http and
// https are loaded; TLS peers are always verified and redirects are not followed.
//
// Linux has no transfer service that outlives the process, so a background session stands in for
// one with a spool: "$XDG_STATE_HOME/ondrix/Transfers/<identifier>/" (or "~/.local/state/…"). A
// download task's request is written there, atomically, before the task is returned; the entry is
// removed once an HTTP answer has come, and kept on a transport failure or an answer that refuses the
// request for now: 5xx, 401 and 403 (a credential that has expired is renewed by the next attempt).
// A new session with the identifier sends every kept entry again as a download task of its own,
// after the configuration's resend preparer has renewed what needs renewing. Entries are locked while
// a task owns them, so two live sessions never send one twice.
#include "Foundation/Data.h"
#include "Foundation/URLRequest.h"
#include "Foundation/URLResponse.h"

#include "Combine/Publisher.h"
#include "Dispatch/DispatchQueue.h"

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
private:
    friend class URLSession;
    using URLSessionTask::URLSessionTask;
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

private:
    std::shared_ptr<URLSessionDownloadTask> makeDownloadTask(URLRequest request,
                                                             std::shared_ptr<url_session_detail::SpoolEntry> entry);

    URLSessionConfiguration configuration_;
    DispatchQueue delegateQueue_;
    std::shared_ptr<url_session_detail::Engine> engine_;
    std::shared_ptr<url_session_detail::SessionState> state_;
};

#pragma once
// The owner of one URL session for the traffic that nobody waits for: analytics events and crash
// reports. It makes the tasks (the caller resumes them) and writes their outcome to the log; nothing
// is reported back. While the process-wide switch App::shouldUseBackgroundURLSessions() is on, the
// session is a background one identified by the kind ("qor@a", "qor@c" in a release build): its
// requests are spooled until the service takes them; one refused for now (no answer, 408, 429, 5xx,
// 401, 403) is sent again after a back-off and by the next session of the same kind, normally at the
// next start (see URLSession). What the spool drops is logged as a warning.
#include "OndrixApp/Failure.h"

#include "Foundation/Any.h"
#include "Foundation/Data.h"
#include "Foundation/URLRequest.h"
#include "Foundation/URLSession.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace ondrix {

// The most characters of the service's answer that a log line quotes: an answer may be up to the
// session's bound of a mebibyte.
inline constexpr long loggedAnswerLength = 256;

// What a failure of a request to the service says it was doing. The session's callbacks are where an error of
// the platform becomes a Failure; beyond them, failures are values.
inline constexpr const char* serviceOperation = "Submitting to the service";

class BackgroundAPISession : public URLSessionDelegate, public std::enable_shared_from_this<BackgroundAPISession> {
public:
    enum class Kind { analytics, crashReport };

    // The origin is the web-site origin sent with every request. A background session logs its
    // pending tasks, and resends the spooled ones, as soon as it is made; `resign` renews a spooled
    // request's credentials first. When `isAllowed` says no, what was kept is deleted unsent.
    using Consent = std::function<bool()>;
    static std::shared_ptr<BackgroundAPISession> make(Kind kind, std::string origin,
                                                      URLSessionConfiguration::ResendPreparer resign = {},
                                                      Consent isAllowed = {});

    // Cancels this session's transfers and deletes what it keeps: the user withdrew consent.
    void discardKept();
    // The same for the kind's spool while no session of it is made.
    static void discardKept(Kind kind);

    const std::shared_ptr<URLSession>& session() const { return session_; }
    bool isBackground() const { return isBackground_; }
    Kind kind() const { return kind_; }

    // A new suspended task for the request: a download task in a background session (spooled when
    // this returns), else a data task whose completion is logged.
    virtual std::shared_ptr<URLSessionTask> makeTask(const URLRequest& request);
    // Told once, on the session's delegate queue, how a task ended: the answer's metadata when one
    // came, whatever its status, else the transport failure.
    using TaskOutcome = std::function<void(std::shared_ptr<URLResponse> response, std::optional<Failure> failure)>;
    // As makeTask(request); the outcome also goes to the handler. A background session keeps the
    // description with the spooled request (it is not sent).
    std::shared_ptr<URLSessionTask> makeTask(const URLRequest& request, TaskOutcome outcome,
                                             const std::string& description = {});
    // Whether the spool keeps a request of that description.
    bool keeps(const std::string& description) const;
    // Logs what the service answered (outside production only; callers check).
    virtual void tryToDeserialize(const Data& data);
    virtual void reportValidationMessages(const AnyDictionary& json);

    void urlSessionDidFinishDownloadingTo(URLSessionDownloadTask& task, const URL& location) override;
    void urlSessionDidCompleteWithError(URLSessionTask& task, std::exception_ptr error) override;

protected:
    BackgroundAPISession(Kind kind, std::string origin, URLSessionConfiguration::ResendPreparer resign = {});
    // Makes the URL session; make() calls it once, right after construction.
    void start();
    // Validation warnings are written only while this is false.
    virtual bool isAppStoreBuild() const;

private:
    std::shared_ptr<URLSessionTask> makeDescribedTask(const URLRequest& request, const std::string& description);
    std::string tag(std::uint64_t identifier) const;
    void completeDataTask(std::uint64_t identifier, const std::optional<Data>& data,
                          const std::optional<Failure>& failure);
    void finishTask(std::uint64_t identifier, std::shared_ptr<URLResponse> response, std::optional<Failure> failure);

    std::shared_ptr<URLSession> session_;
    const bool isBackground_;
    const Kind kind_;
    URLSessionConfiguration configuration_;
    std::mutex outcomesLock_;
    std::map<std::uint64_t, TaskOutcome> outcomes_;
};

// "a" or "c": the session's name in identifiers and log lines.
std::string_view rawValue(BackgroundAPISession::Kind kind);

}  // namespace ondrix

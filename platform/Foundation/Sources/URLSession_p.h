#pragma once
// What the pieces of the URL loading system (URLSession.cpp and its URLSession+Topic.cpp files) share: a
// task's core, the engine that runs the transfers, and a session's state. Private to Foundation.
#include "Foundation/URLSession.h"

#include "Foundation/URLError.h"
#include "Foundation/URLSessionSpool_p.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace url_session_detail {

using Clock = std::chrono::steady_clock;
using State = URLSessionTask::State;

struct TaskCore {
    TaskCore(std::uint64_t identifier, URLRequest request, URLSession::DataTaskCompletion completion,
             DispatchQueue queue)
        : identifier(identifier), request(std::move(request)), completion(std::move(completion)),
          queue(std::move(queue))
    {
    }

    const std::uint64_t identifier;
    const URLRequest request;
    std::string description;  // set before the task is handed out
    URLSession::DataTaskCompletion completion;
    const DispatchQueue queue;
    std::atomic<State> state{State::suspended};
    // Set by URLSessionTask::cancel(), as against a transfer stopped because its session went away.
    std::atomic<bool> isCancelledByCaller{false};

    std::shared_ptr<URLResponse> response() const
    {
        std::lock_guard lock(responseMutex);
        return response_;
    }

    // Touched by the worker thread only.
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    Data received;
    HTTPURLResponse::HeaderFields headerFields;
    Clock::time_point lastActivity;
    curl_off_t uploaded = 0;
    curl_off_t downloaded = 0;
    // Why a callback stopped the transfer, when one did.
    std::optional<URLError::Code> stopReason;

    std::chrono::milliseconds idleTimeout() const
    {
        double seconds = request.timeoutInterval() > 0 ? request.timeoutInterval() : 60;
        return std::chrono::milliseconds(static_cast<std::int64_t>(seconds * 1000));
    }

    // Hands the outcome to the delegate queue once; later calls do nothing.
    void deliver(std::optional<Data> data, std::shared_ptr<URLResponse> response, std::exception_ptr error)
    {
        if (state.exchange(State::completed) == State::completed)
            return;
        {
            std::lock_guard lock(responseMutex);
            response_ = response;
        }
        auto handler = std::move(completion);
        completion = nullptr;
        if (!handler)
            return;
        queue.async([handler = std::move(handler), data = std::move(data), response = std::move(response),
                     error = std::move(error)] { handler(data, response, error); });
    }

    void fail(URLError::Code code) { deliver(std::nullopt, nullptr, std::make_exception_ptr(URLError(code, request.url()))); }

private:
    mutable std::mutex responseMutex;
    std::shared_ptr<URLResponse> response_;
};

// The worker thread that runs the transfers of a session, each an easy handle on one multi handle.
class Engine {
public:
    // Every transfer ends, timed out, once it has run for the resource timeout.
    explicit Engine(std::chrono::milliseconds resourceTimeout);
    ~Engine();
    std::uint64_t nextIdentifier() { return nextIdentifier_.fetch_add(1); }
    void start(std::shared_ptr<TaskCore> core);
    void cancel(std::shared_ptr<TaskCore> core);

private:
    void run();
    void begin(std::shared_ptr<TaskCore> core);
    void release(TaskCore& core);
    std::shared_ptr<TaskCore> take(CURL* easy);
    void finish(CURL* easy, CURLcode result);
    void finishCancelled(TaskCore& core);
    void expireIdleTransfers();

    const std::chrono::milliseconds resourceTimeout_;
    CURLM* multi_ = nullptr;
    std::thread thread_;
    std::mutex mutex_;
    bool stopping_ = false;
    std::vector<std::shared_ptr<TaskCore>> toStart_;
    std::vector<std::shared_ptr<TaskCore>> toCancel_;
    std::unordered_map<CURL*, std::shared_ptr<TaskCore>> active_;
    std::atomic<std::uint64_t> nextIdentifier_{1};
};

// What a session's tasks share with their completion handlers, which may outlive the session.
struct SessionState : std::enable_shared_from_this<SessionState> {
    SessionState(URLSessionConfiguration configuration, std::weak_ptr<URLSessionDelegate> delegate,
                 std::weak_ptr<Engine> engine, DispatchQueue queue)
        : configuration(std::move(configuration)), delegate(std::move(delegate)), engine(std::move(engine)),
          queue(std::move(queue))
    {
    }

    const URLSessionConfiguration configuration;
    const std::weak_ptr<URLSessionDelegate> delegate;
    const std::weak_ptr<Engine> engine;
    const DispatchQueue queue;
    // The background session's spool; none for other sessions, or when it cannot be made.
    std::optional<std::string> spoolFolder;

    std::mutex mutex;
    // In the order they were made.
    std::vector<std::shared_ptr<URLSessionTask>> outstanding;
    // Kept entries waiting for their next attempt; released (and so unlocked) with the session.
    std::vector<std::shared_ptr<SpoolEntry>> waiting;
    // Serialises the spool's bounds, so that two writers never drop (and report) one entry twice.
    std::mutex limitsMutex;

    void report(const std::string& message) const
    {
        if (const auto& reporter = configuration.spoolReporter())
            reporter("[" + configuration.identifier().value_or("") + "] " + message);
    }

    // A download task over the request; with an entry, its outcome decides whether the entry stays.
    std::shared_ptr<URLSessionDownloadTask> makeDownloadTask(URLRequest request, std::shared_ptr<SpoolEntry> entry);
    // Sends the entry again once the delay has passed, unless it was dropped or the session is gone.
    void scheduleRetry(std::shared_ptr<SpoolEntry> entry, std::chrono::milliseconds delay);
    void retry(const std::shared_ptr<SpoolEntry>& entry);
    // Sends a kept entry as the resend preparer renews it; one it cannot renew stays kept, unsent.
    void resend(std::shared_ptr<SpoolEntry> entry);
    // Expires old entries and drops the oldest past the limits; the newest entry is always kept.
    void enforceLimits();

    void add(std::shared_ptr<URLSessionTask> task)
    {
        std::lock_guard lock(mutex);
        outstanding.push_back(std::move(task));
    }

    std::shared_ptr<URLSessionTask> remove(std::uint64_t identifier)
    {
        std::lock_guard lock(mutex);
        auto found = std::find_if(outstanding.begin(), outstanding.end(),
                                  [&](const auto& task) { return task->taskIdentifier() == identifier; });
        if (found == outstanding.end())
            return nullptr;
        auto task = std::move(*found);
        outstanding.erase(found);
        return task;
    }

    // The request with the configuration's header fields that it does not set itself.
    URLRequest withAdditionalHeaders(URLRequest request) const
    {
        for (const auto& [name, value] : configuration.httpAdditionalHeaders())
            if (!request.valueForHTTPHeaderField(name))
                request.setValue(value, name);
        return request;
    }
};

// Removes the delivered bodies' files ("ondrix-download-*" in the temporary folder) that no process holds
// any more: a delegate that ended its process left them.
void removeLeftoverDownloads();

}  // namespace url_session_detail

#include "Foundation/URLSession.h"

#include "Foundation/NSPathUtilities.h"
#include "Foundation/Precondition.h"
#include "Foundation/URLError.h"
#include "Foundation/URLSessionSpool_p.h"

#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cctype>
#include <cstdlib>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <condition_variable>
#include <mutex>
#include <string_view>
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

namespace {

std::once_flag curlInitialised;

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

// The callbacks below run inside curl: nothing may be thrown out of them. A transfer they stop ends
// with the reason they leave in the task.

size_t receiveBody(char* bytes, size_t size, size_t count, void* user) noexcept
{
    auto* core = static_cast<TaskCore*>(user);
    std::size_t length = size * count;
    core->lastActivity = Clock::now();
    if (length > URLSession::maximumAnswerSize - core->received.count()) {
        core->stopReason = URLError::Code::dataLengthExceedsMaximum;
        return 0;
    }
    try {
        core->received.append(bytes, length);
    } catch (...) {
        core->stopReason = URLError::Code::unknown;
        return 0;
    }
    return length;
}

size_t receiveHeader(char* bytes, size_t size, size_t count, void* user) noexcept
{
    auto* core = static_cast<TaskCore*>(user);
    core->lastActivity = Clock::now();
    std::string_view line(bytes, size * count);
    if (line.starts_with("HTTP/")) {
        // A new response begins (an interim one came before it).
        core->headerFields.clear();
        return size * count;
    }
    auto colon = line.find(':');
    try {
        if (colon != std::string_view::npos && colon > 0)
            core->headerFields.emplace_back(std::string(trimmed(line.substr(0, colon))),
                                            std::string(trimmed(line.substr(colon + 1))));
    } catch (...) {
        core->stopReason = URLError::Code::unknown;
        return 0;
    }
    return size * count;
}

int progress(void* user, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded) noexcept
{
    auto* core = static_cast<TaskCore*>(user);
    if (downloaded != core->downloaded || uploaded != core->uploaded) {
        core->downloaded = downloaded;
        core->uploaded = uploaded;
        core->lastActivity = Clock::now();
    }
    return 0;
}

URLError::Code urlErrorCode(CURLcode code)
{
    switch (code) {
    case CURLE_URL_MALFORMAT:
        return URLError::Code::badURL;
    case CURLE_UNSUPPORTED_PROTOCOL:
        // Only http and https are allowed, so this is an answer that is not HTTP.
        return URLError::Code::badServerResponse;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return URLError::Code::cannotFindHost;
    case CURLE_COULDNT_CONNECT:
        return URLError::Code::cannotConnectToHost;
    case CURLE_OPERATION_TIMEDOUT:
        return URLError::Code::timedOut;
    case CURLE_GOT_NOTHING:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_HTTP2:
    case CURLE_BAD_CONTENT_ENCODING:
        return URLError::Code::badServerResponse;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
        return URLError::Code::networkConnectionLost;
    case CURLE_PEER_FAILED_VERIFICATION:
        return URLError::Code::serverCertificateUntrusted;
    case CURLE_FILESIZE_EXCEEDED:
        return URLError::Code::dataLengthExceedsMaximum;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
        return URLError::Code::secureConnectionFailed;
    default:
        return URLError::Code::unknown;
    }
}

}  // namespace

class Engine {
public:
    // Every transfer ends, timed out, once it has run for the resource timeout.
    explicit Engine(std::chrono::milliseconds resourceTimeout) : resourceTimeout_(resourceTimeout)
    {
        std::call_once(curlInitialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi_ = curl_multi_init();
        thread_ = std::thread([this] { run(); });
    }

    ~Engine()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        curl_multi_wakeup(multi_);
        thread_.join();
        for (auto& [easy, core] : active_) {
            release(*core);
            core->fail(URLError::Code::cancelled);
        }
        curl_multi_cleanup(multi_);
    }

    std::uint64_t nextIdentifier() { return nextIdentifier_.fetch_add(1); }

    void start(std::shared_ptr<TaskCore> core)
    {
        {
            std::lock_guard lock(mutex_);
            toStart_.push_back(std::move(core));
        }
        curl_multi_wakeup(multi_);
    }

    void cancel(std::shared_ptr<TaskCore> core)
    {
        {
            std::lock_guard lock(mutex_);
            toCancel_.push_back(std::move(core));
        }
        curl_multi_wakeup(multi_);
    }

private:
    void run()
    {
        for (;;) {
            std::vector<std::shared_ptr<TaskCore>> starting;
            std::vector<std::shared_ptr<TaskCore>> cancelling;
            {
                std::lock_guard lock(mutex_);
                if (stopping_) {
                    for (auto& core : toStart_)
                        core->fail(URLError::Code::cancelled);
                    return;
                }
                starting.swap(toStart_);
                cancelling.swap(toCancel_);
            }
            for (auto& core : starting)
                begin(std::move(core));
            for (auto& core : cancelling)
                finishCancelled(*core);

            int running = 0;
            curl_multi_perform(multi_, &running);
            int queued = 0;
            while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
                if (message->msg == CURLMSG_DONE)
                    finish(message->easy_handle, message->data.result);
            }
            expireIdleTransfers();
            // Idle transfers are checked often; without any, only a wake-up matters.
            curl_multi_poll(multi_, nullptr, 0, active_.empty() ? 1000 : 20, nullptr);
        }
    }

    void begin(std::shared_ptr<TaskCore> core)
    {
        if (core->state.load() != State::running)
            return;
        const URLRequest& request = core->request;
        std::string scheme = request.url().scheme();
        if (scheme != "http" && scheme != "https") {
            core->fail(URLError::Code::unsupportedURL);
            return;
        }
        CURL* easy = curl_easy_init();
        if (!easy) {
            core->fail(URLError::Code::unknown);
            return;
        }
        core->easy = easy;
        core->lastActivity = Clock::now();
        std::string address = request.url().absoluteString();
        curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(core->idleTimeout().count()));
        // A peer that trickles: the whole transfer has a deadline, and one that stays below the minimum
        // rate for the request's timeout interval ends as well (both as timed out).
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(resourceTimeout_.count()));
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, URLSession::minimumBytesPerSecond);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME,
                         static_cast<long>((core->idleTimeout().count() + 999) / 1000));
        // An answer that says it is too large fails at once; one that does not say stops at the bound.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(URLSession::maximumAnswerSize));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, receiveBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, core.get());
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, receiveHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, core.get());
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, progress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, core.get());

        const std::string& method = request.httpMethod();
        const auto& body = request.httpBody();
        if (method == "POST") {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
        } else if (method == "HEAD") {
            curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        } else if (method != "GET") {
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
        }
        if (body || method == "POST") {
            // The request outlives the transfer, so curl may read the bytes in place.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body ? body->count() : 0));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body ? reinterpret_cast<const char*>(body->bytes()) : "");
        }

        bool hasExpect = false;
        for (const auto& [name, value] : request.allHTTPHeaderFields()) {
            hasExpect = hasExpect || headerFieldNamesEqual(name, "Expect");
            // "Name;" sends a field with an empty value; "Name:" would remove curl's own field.
            std::string line = value.empty() ? name + ";" : name + ": " + value;
            core->headers = curl_slist_append(core->headers, line.c_str());
        }
        if (!hasExpect)
            core->headers = curl_slist_append(core->headers, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, core->headers);

        if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
            release(*core);
            core->fail(URLError::Code::unknown);
            return;
        }
        active_.emplace(easy, std::move(core));
    }

    void release(TaskCore& core)
    {
        if (core.easy) {
            curl_multi_remove_handle(multi_, core.easy);
            curl_easy_cleanup(core.easy);
            core.easy = nullptr;
        }
        if (core.headers) {
            curl_slist_free_all(core.headers);
            core.headers = nullptr;
        }
    }

    std::shared_ptr<TaskCore> take(CURL* easy)
    {
        auto found = active_.find(easy);
        if (found == active_.end())
            return nullptr;
        auto core = std::move(found->second);
        active_.erase(found);
        release(*core);
        return core;
    }

    void finish(CURL* easy, CURLcode result)
    {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        auto core = take(easy);
        if (!core)
            return;
        if (core->stopReason) {
            core->fail(*core->stopReason);
            return;
        }
        if (result != CURLE_OK) {
            core->fail(urlErrorCode(result));
            return;
        }
        if (status <= 0) {
            core->fail(URLError::Code::badServerResponse);
            return;
        }
        auto response = std::make_shared<HTTPURLResponse>(core->request.url(), static_cast<int>(status),
                                                          std::move(core->headerFields));
        core->deliver(std::move(core->received), std::move(response), nullptr);
    }

    void finishCancelled(TaskCore& core)
    {
        if (core.easy)
            take(core.easy);
        core.fail(URLError::Code::cancelled);
    }

    void expireIdleTransfers()
    {
        auto now = Clock::now();
        std::vector<CURL*> expired;
        for (const auto& [easy, core] : active_)
            if (now - core->lastActivity > core->idleTimeout())
                expired.push_back(easy);
        for (CURL* easy : expired)
            if (auto core = take(easy))
                core->fail(URLError::Code::timedOut);
    }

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

namespace {

class DataTaskPublisher : public Publisher<URLSession::DataTaskOutput> {
public:
    DataTaskPublisher(std::shared_ptr<Engine> engine, DispatchQueue queue, URLRequest request)
        : engine_(std::move(engine)), queue_(std::move(queue)), request_(std::move(request))
    {
    }

    AnyCancellable sink(ReceiveCompletion receiveCompletion, ReceiveValue receiveValue) override
    {
        auto cancelled = std::make_shared<std::atomic<bool>>(false);
        auto completion = [cancelled, receiveCompletion, receiveValue](std::optional<Data> data,
                                                                        std::shared_ptr<URLResponse> response,
                                                                        std::exception_ptr error) {
            if (*cancelled)
                return;
            if (error) {
                receiveCompletion(error);
                return;
            }
            receiveValue({data.value_or(Data()), std::move(response)});
            if (!*cancelled)
                receiveCompletion(nullptr);
        };
        auto core = std::make_shared<TaskCore>(engine_->nextIdentifier(), request_, std::move(completion), queue_);
        core->state = State::running;
        engine_->start(core);
        return AnyCancellable([cancelled, core, weakEngine = std::weak_ptr<Engine>(engine_)] {
            *cancelled = true;
            State expected = State::running;
            if (!core->state.compare_exchange_strong(expected, State::canceling))
                return;
            if (auto engine = weakEngine.lock())
                engine->cancel(core);
        });
    }

private:
    std::shared_ptr<Engine> engine_;
    DispatchQueue queue_;
    URLRequest request_;
};

}  // namespace

}  // namespace url_session_detail

using namespace url_session_detail;

URLSessionTask::URLSessionTask(std::shared_ptr<TaskCore> core, std::weak_ptr<Engine> engine)
    : core_(std::move(core)), engine_(std::move(engine))
{
}

std::uint64_t URLSessionTask::taskIdentifier() const { return core_->identifier; }

URLSessionTask::State URLSessionTask::state() const { return core_->state.load(); }

std::shared_ptr<URLResponse> URLSessionTask::response() const { return core_->response(); }

const std::string& URLSessionTask::taskDescription() const { return core_->description; }

void URLSessionTask::resume()
{
    State expected = State::suspended;
    if (!core_->state.compare_exchange_strong(expected, State::running))
        return;
    if (auto engine = engine_.lock())
        engine->start(core_);
    else
        core_->fail(URLError::Code::cancelled);
}

void URLSessionTask::cancel()
{
    core_->isCancelledByCaller = true;
    State expected = State::suspended;
    if (core_->state.compare_exchange_strong(expected, State::canceling)) {
        core_->fail(URLError::Code::cancelled);
        return;
    }
    expected = State::running;
    if (!core_->state.compare_exchange_strong(expected, State::canceling))
        return;
    if (auto engine = engine_.lock())
        engine->cancel(core_);
}

void URLSessionDelegate::urlSessionDidFinishDownloadingTo(URLSessionDownloadTask&, const URL&) {}

void URLSessionDelegate::urlSessionDidCompleteWithError(URLSessionTask&, std::exception_ptr) {}

URLSessionConfiguration URLSessionConfiguration::background(std::string identifier)
{
    precondition(isValidSpoolIdentifier(identifier), "A background session identifier must be a file name.");
    return URLSessionConfiguration(std::move(identifier));
}

namespace {

enum class Answer { taken, refusedForNow, refused };

// What an answer means for a kept request: taken (2xx), refused for now (408, 429, 5xx, and 401 and
// 403, which a renewed credential may pass), or refused for good.
Answer answerOf(const std::shared_ptr<URLResponse>& response)
{
    auto http = std::dynamic_pointer_cast<HTTPURLResponse>(response);
    if (!http)
        return Answer::refusedForNow;
    int status = http->statusCode();
    if (status >= 200 && status <= 299)
        return Answer::taken;
    if (status == 408 || status == 429 || (status >= 500 && status <= 599) || status == 401 || status == 403)
        return Answer::refusedForNow;
    return Answer::refused;
}

// Retry-After as seconds or as an HTTP date; none when absent or unreadable.
std::optional<std::chrono::milliseconds> retryAfter(const std::shared_ptr<URLResponse>& response)
{
    auto http = std::dynamic_pointer_cast<HTTPURLResponse>(response);
    auto value = http ? http->valueForHTTPHeaderField("Retry-After") : std::nullopt;
    if (!value || value->empty())
        return std::nullopt;
    if (std::all_of(value->begin(), value->end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::chrono::milliseconds(std::min<long long>(std::atoll(value->c_str()), 1LL << 31) * 1000);
    std::tm date{};
    const char* end = strptime(value->c_str(), "%a, %d %b %Y %H:%M:%S GMT", &date);
    if (!end || *end)
        return std::nullopt;
    auto seconds = std::chrono::seconds(timegm(&date)) -
                   std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    return std::chrono::milliseconds(std::max<long long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(seconds).count()));
}

std::chrono::milliseconds backoff(const URLSessionConfiguration::RetryBackoff& limits, int attempts,
                                  std::optional<std::chrono::milliseconds> asked)
{
    // However soon the answer asks for it, never sooner than the first step: a service that says
    // "Retry-After: 0" would otherwise be asked again at once, for ever.
    if (asked)
        return std::min(std::max(*asked, limits.initial), limits.maximum);
    auto delay = limits.initial;
    for (int i = 1; i < attempts && delay < limits.maximum; ++i)
        delay *= 2;
    return std::min(delay, limits.maximum);
}

std::string statusText(const std::shared_ptr<URLResponse>& response)
{
    auto http = std::dynamic_pointer_cast<HTTPURLResponse>(response);
    return http ? std::to_string(http->statusCode()) : "without HTTP form";
}

std::string entryName(const SpoolEntry& entry) { return std::filesystem::path(entry.path()).filename().string(); }

// Hands the body to the delegate as a file that lives until the call returns.
void deliverDownload(URLSessionDelegate& delegate, URLSessionDownloadTask& task, const Data& body)
{
    std::string path = NSTemporaryDirectory();
    if (!path.empty() && path.back() != '/')
        path += "/";
    path += "ondrix-download-XXXXXX";
    int fd = mkstemp(path.data());
    if (fd < 0)
        return;
    bool ok = writeAll(fd, reinterpret_cast<const char*>(body.bytes()), body.count());
    ::close(fd);
    if (ok)
        delegate.urlSessionDidFinishDownloadingTo(task, URL::fileURLWithPath(path, false));
    ::unlink(path.c_str());
}

}  // namespace

URLSession::URLSession() : URLSession(URLSessionConfiguration::defaultSessionConfiguration()) {}

URLSession::URLSession(URLSessionConfiguration configuration, std::weak_ptr<URLSessionDelegate> delegate)
    : configuration_(std::move(configuration)), delegateQueue_("URLSession.delegateQueue"),
      engine_(std::make_shared<Engine>(std::chrono::milliseconds(
          static_cast<std::int64_t>(configuration_.timeoutIntervalForResource() * 1000)))),
      state_(std::make_shared<SessionState>(configuration_, std::move(delegate), engine_, delegateQueue_))
{
    if (!configuration_.identifier())
        return;
    state_->spoolFolder = spoolFolder(*configuration_.identifier());
    if (!state_->spoolFolder)
        return;
    removeStaleTemporaries(*state_->spoolFolder);
    state_->enforceLimits();
    for (const auto& path : spoolEntryPaths(*state_->spoolFolder)) {
        if (auto entry = SpoolEntry::take(path))
            state_->resend(std::move(entry));
    }
}

URLSession::~URLSession()
{
    // Tasks and their handlers refer to the state; what was never resumed must not keep it alive.
    // Entries waiting for another attempt are unlocked for the next session of this identifier.
    std::lock_guard lock(state_->mutex);
    state_->outstanding.clear();
    state_->waiting.clear();
}

std::shared_ptr<URLSession> URLSession::shared()
{
    // Never destroyed: transfers may still run while the process exits.
    static auto* session = new std::shared_ptr<URLSession>(std::make_shared<URLSession>());
    return *session;
}

std::shared_ptr<URLSessionDataTask> URLSession::dataTask(URLRequest request, DataTaskCompletion completion)
{
    std::uint64_t identifier = engine_->nextIdentifier();
    auto finish = [completion = std::move(completion), identifier, state = std::weak_ptr<SessionState>(state_)](
                      std::optional<Data> data, std::shared_ptr<URLResponse> response, std::exception_ptr error) {
        if (completion)
            completion(std::move(data), std::move(response), error);
        if (auto alive = state.lock())
            alive->remove(identifier);
    };
    auto core = std::make_shared<TaskCore>(identifier, state_->withAdditionalHeaders(std::move(request)),
                                           std::move(finish), delegateQueue_);
    std::shared_ptr<URLSessionDataTask> task(new URLSessionDataTask(std::move(core), engine_));
    state_->add(task);
    return task;
}

std::shared_ptr<URLSessionDownloadTask> URLSession::downloadTask(URLRequest request)
{
    return downloadTask(std::move(request), {});
}

std::shared_ptr<URLSessionDownloadTask> URLSession::downloadTask(URLRequest request, std::string taskDescription)
{
    request = state_->withAdditionalHeaders(std::move(request));
    std::unique_ptr<SpoolEntry> entry;
    if (state_->spoolFolder) {
        entry = SpoolEntry::write(*state_->spoolFolder, request, taskDescription);
        if (entry)
            state_->enforceLimits();
    }
    auto task = state_->makeDownloadTask(std::move(request), std::shared_ptr<SpoolEntry>(std::move(entry)));
    task->core_->description = std::move(taskDescription);
    return task;
}

bool URLSession::keepsRequestDescribed(const std::string& taskDescription) const
{
    if (!state_->spoolFolder || taskDescription.empty())
        return false;
    auto kept = spoolEntryDescriptions(*state_->spoolFolder);
    return std::find(kept.begin(), kept.end(), taskDescription) != kept.end();
}

std::shared_ptr<URLSessionDownloadTask> SessionState::makeDownloadTask(URLRequest request,
                                                                        std::shared_ptr<SpoolEntry> entry)
{
    auto running = engine.lock();
    std::uint64_t identifier = running ? running->nextIdentifier() : 0;
    auto coreHolder = std::make_shared<std::weak_ptr<TaskCore>>();
    auto finish = [identifier, entry, coreHolder, state = weak_from_this()](
                      std::optional<Data> data, std::shared_ptr<URLResponse> response, std::exception_ptr error) mutable {
        auto alive = state.lock();
        auto task = alive ? std::static_pointer_cast<URLSessionDownloadTask>(alive->remove(identifier)) : nullptr;
        auto delegate = alive ? alive->delegate.lock() : nullptr;
        Answer answer = error ? Answer::refusedForNow : answerOf(response);
        if (entry) {
            auto core = coreHolder->lock();
            bool isCancelled = core && core->isCancelledByCaller;
            if (isCancelled || answer == Answer::taken) {
                entry->remove();
            } else if (answer == Answer::refused) {
                // Told before it goes, so that a refusal never passes unseen.
                if (alive)
                    alive->report("Dropped the kept request " + entryName(*entry) + ": the service refused it with status " +
                                  statusText(response));
                entry->remove();
            } else if (alive && entry->isStillKept()) {
                ++entry->attempts;
                alive->scheduleRetry(entry, backoff(alive->configuration.retryBackoff(), entry->attempts, retryAfter(response)));
            }
            // Unlocked unless waiting for another attempt: a kept entry waits for the next session.
            entry.reset();
        }
        if (!task || !delegate)
            return;
        if (!error && response)
            deliverDownload(*delegate, *task, data.value_or(Data()));
        delegate->urlSessionDidCompleteWithError(*task, error);
    };
    auto core = std::make_shared<TaskCore>(identifier, std::move(request), std::move(finish), queue);
    if (entry)
        core->description = entry->description();
    *coreHolder = core;
    std::shared_ptr<URLSessionDownloadTask> task(new URLSessionDownloadTask(std::move(core), engine));
    task->isKept_ = entry != nullptr;
    add(task);
    return task;
}

void SessionState::scheduleRetry(std::shared_ptr<SpoolEntry> entry, std::chrono::milliseconds delay)
{
    {
        std::lock_guard lock(mutex);
        waiting.push_back(entry);
    }
    queue.asyncAfter(DispatchTime::now() + std::chrono::duration_cast<DispatchTime::Clock::duration>(delay),
                     [state = weak_from_this(), weakEntry = std::weak_ptr<SpoolEntry>(entry)] {
                         auto alive = state.lock();
                         auto entry = weakEntry.lock();
                         if (alive && entry)
                             alive->retry(entry);
                     });
}

void SessionState::retry(const std::shared_ptr<SpoolEntry>& entry)
{
    {
        std::lock_guard lock(mutex);
        auto found = std::find(waiting.begin(), waiting.end(), entry);
        if (found == waiting.end())
            return;  // discarded meanwhile
        waiting.erase(found);
    }
    if (entry->isStillKept())
        resend(entry);
}

void SessionState::resend(std::shared_ptr<SpoolEntry> entry)
{
    URLRequest request = entry->request();
    if (const auto& prepare = configuration.resendPreparer()) {
        try {
            request = prepare(std::move(request));
        } catch (...) {
            return;  // unlocked and kept for a later session
        }
    }
    makeDownloadTask(std::move(request), std::move(entry))->resume();
}

void SessionState::enforceLimits()
{
    if (!spoolFolder)
        return;
    std::lock_guard lock(limitsMutex);
    const auto& limits = configuration.spoolLimits();
    struct Kept {
        std::string path;
        std::uintmax_t bytes;
    };
    std::vector<Kept> kept;
    std::uintmax_t total = 0;
    for (const auto& path : spoolEntryPaths(*spoolFolder)) {
        std::error_code error;
        auto bytes = std::filesystem::file_size(path, error);
        if (error)
            continue;
        auto age = spoolEntryAge(path);
        if (age && *age > limits.maxAge) {
            report("Dropped the kept request " + std::filesystem::path(path).filename().string() + ": it is older than " +
                   std::to_string(limits.maxAge.count() / 86400) + " days");
            ::unlink(path.c_str());
            continue;
        }
        kept.push_back({path, bytes});
        total += bytes;
    }
    // Oldest first; the newest stays even when it alone is past the bytes.
    for (std::size_t i = 0; i + 1 < kept.size() && (kept.size() - i > limits.maxCount || total > limits.maxBytes); ++i) {
        report("Dropped the kept request " + std::filesystem::path(kept[i].path).filename().string() + " (" +
               std::to_string(kept[i].bytes) + " bytes): the spool keeps at most " + std::to_string(limits.maxCount) +
               " requests and " + std::to_string(limits.maxBytes) + " bytes");
        ::unlink(kept[i].path.c_str());
        total -= kept[i].bytes;
    }
}

void URLSession::discardKeptRequests()
{
    std::vector<std::shared_ptr<URLSessionTask>> tasks;
    {
        std::lock_guard lock(state_->mutex);
        state_->waiting.clear();
        for (const auto& task : state_->outstanding)
            if (std::dynamic_pointer_cast<URLSessionDownloadTask>(task))
                tasks.push_back(task);
    }
    for (const auto& task : tasks)
        task->cancel();
    if (configuration_.identifier())
        discardKeptRequests(*configuration_.identifier());
}

void URLSession::discardKeptRequests(const std::string& identifier)
{
    if (!isValidSpoolIdentifier(identifier))
        return;
    auto folder = existingSpoolFolder(identifier);
    if (!folder)
        return;
    // Entries locked by a task go too: the task finds its entry gone and sends it no more.
    for (const auto& path : spoolEntryPaths(*folder))
        ::unlink(path.c_str());
}

void URLSession::getTasksWithCompletionHandler(TasksCompletion completion) const
{
    std::vector<std::shared_ptr<URLSessionDataTask>> dataTasks;
    std::vector<std::shared_ptr<URLSessionDownloadTask>> downloadTasks;
    {
        std::lock_guard lock(state_->mutex);
        for (const auto& task : state_->outstanding) {
            if (auto data = std::dynamic_pointer_cast<URLSessionDataTask>(task))
                dataTasks.push_back(std::move(data));
            else if (auto download = std::dynamic_pointer_cast<URLSessionDownloadTask>(task))
                downloadTasks.push_back(std::move(download));
        }
    }
    delegateQueue_.async([completion = std::move(completion), dataTasks = std::move(dataTasks),
                          downloadTasks = std::move(downloadTasks)]() mutable {
        completion(std::move(dataTasks), {}, std::move(downloadTasks));
    });
}

std::shared_ptr<Publisher<URLSession::DataTaskOutput>> URLSession::dataTaskPublisher(URLRequest request)
{
    return std::make_shared<DataTaskPublisher>(engine_, delegateQueue_,
                                               state_->withAdditionalHeaders(std::move(request)));
}

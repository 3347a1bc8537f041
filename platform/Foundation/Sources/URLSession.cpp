#include "Foundation/URLSession.h"

#include "Foundation/URLError.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace url_session_detail {

using Clock = std::chrono::steady_clock;
using State = URLSessionDataTask::State;

struct TaskCore {
    TaskCore(std::uint64_t identifier, URLRequest request, URLSession::DataTaskCompletion completion,
             DispatchQueue queue)
        : identifier(identifier), request(std::move(request)), completion(std::move(completion)),
          queue(std::move(queue))
    {
    }

    const std::uint64_t identifier;
    const URLRequest request;
    URLSession::DataTaskCompletion completion;
    const DispatchQueue queue;
    std::atomic<State> state{State::suspended};

    // Touched by the worker thread only.
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    Data received;
    HTTPURLResponse::HeaderFields headerFields;
    Clock::time_point lastActivity;
    curl_off_t uploaded = 0;
    curl_off_t downloaded = 0;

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
        auto handler = std::move(completion);
        completion = nullptr;
        if (!handler)
            return;
        queue.async([handler = std::move(handler), data = std::move(data), response = std::move(response),
                     error = std::move(error)] { handler(data, response, error); });
    }

    void fail(URLError::Code code) { deliver(std::nullopt, nullptr, std::make_exception_ptr(URLError(code, request.url()))); }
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

size_t receiveBody(char* bytes, size_t size, size_t count, void* user)
{
    auto* core = static_cast<TaskCore*>(user);
    core->received.append(bytes, size * count);
    core->lastActivity = Clock::now();
    return size * count;
}

size_t receiveHeader(char* bytes, size_t size, size_t count, void* user)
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
    if (colon != std::string_view::npos && colon > 0)
        core->headerFields.emplace_back(std::string(trimmed(line.substr(0, colon))),
                                        std::string(trimmed(line.substr(colon + 1))));
    return size * count;
}

int progress(void* user, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded)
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
    Engine()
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

URLSessionDataTask::URLSessionDataTask(std::shared_ptr<TaskCore> core, std::weak_ptr<Engine> engine)
    : core_(std::move(core)), engine_(std::move(engine))
{
}

std::uint64_t URLSessionDataTask::taskIdentifier() const { return core_->identifier; }

URLSessionDataTask::State URLSessionDataTask::state() const { return core_->state.load(); }

void URLSessionDataTask::resume()
{
    State expected = State::suspended;
    if (!core_->state.compare_exchange_strong(expected, State::running))
        return;
    if (auto engine = engine_.lock())
        engine->start(core_);
    else
        core_->fail(URLError::Code::cancelled);
}

void URLSessionDataTask::cancel()
{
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

URLSession::URLSession() : delegateQueue_("URLSession.delegateQueue"), engine_(std::make_shared<Engine>()) {}

URLSession::~URLSession() = default;

std::shared_ptr<URLSession> URLSession::shared()
{
    // Never destroyed: transfers may still run while the process exits.
    static auto* session = new std::shared_ptr<URLSession>(std::make_shared<URLSession>());
    return *session;
}

std::shared_ptr<URLSessionDataTask> URLSession::dataTask(URLRequest request, DataTaskCompletion completion)
{
    auto core = std::make_shared<TaskCore>(engine_->nextIdentifier(), std::move(request), std::move(completion),
                                           delegateQueue_);
    return std::shared_ptr<URLSessionDataTask>(new URLSessionDataTask(std::move(core), engine_));
}

std::shared_ptr<Publisher<URLSession::DataTaskOutput>> URLSession::dataTaskPublisher(URLRequest request)
{
    return std::make_shared<DataTaskPublisher>(engine_, delegateQueue_, std::move(request));
}

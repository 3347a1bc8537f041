// The engine of the URL loading system: a worker thread that runs every transfer of a session on one curl
// multi handle, with the callbacks that fill a task's answer and the mapping of curl's errors.

#include "Foundation/URLSession_p.h"

#include <string_view>

namespace url_session_detail {

namespace {

// One flag for the whole process, because curl's global initialisation must happen once even when
// sessions are made on several threads together.
std::once_flag curlInitialised;

// The result is a view into the caller's bytes, so it must be copied before that buffer goes. Line
// ends are cut at the back only: " text/html\r\n" becomes "text/html".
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
    // The check subtracts from the bound instead of adding to the count, so a huge chunk cannot
    // overflow it. With 1,048,000 bytes stored of 1,048,576, a chunk of 576 is accepted and one of
    // 577 stops the transfer.
    if (length > URLSession::maximumAnswerSize - core->received.count()) {
        core->stopReason = URLError::Code::dataLengthExceedsMaximum;
        // Returning less than was offered makes curl abort with a write error, which finish()
        // replaces by the stop reason.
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

// curl passes one complete header line per call, the status line and the closing blank line
// included. A line without a colon is accepted and stored nowhere; returning 0 for it would abort
// the transfer.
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
        // Splits at the first colon, so a value may hold more of them. "Retry-After: 120\r\n" has
        // its colon at 11 and gives "Retry-After" and "120". A line that starts with a colon has
        // no name and is skipped.
        if (colon != std::string_view::npos && colon > 0)
            core->headerFields.emplace_back(std::string(trimmed(line.substr(0, colon))),
                                            std::string(trimmed(line.substr(colon + 1))));
    } catch (...) {
        core->stopReason = URLError::Code::unknown;
        return 0;
    }
    return size * count;
}

// curl also calls this while nothing moves, so only a changed counter renews the activity time;
// otherwise an idle transfer would never expire. It is also what makes sent bytes count as
// activity. Returning 0 lets the transfer go on.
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
    // The connect timeout, the deadline of the whole transfer and the low speed limit set in
    // begin() all arrive as this one code.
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
    // Comes from a length the server announced; receiveBody() gives the same error when the bytes
    // themselves pass the bound.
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

// The thread starts last because run() uses the multi handle at once.
Engine::Engine(std::chrono::milliseconds resourceTimeout) : resourceTimeout_(resourceTimeout)
{
    std::call_once(curlInitialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    thread_ = std::thread([this] { run(); });
}

// Once the worker is joined, the active transfers can be touched without the lock. Each easy
// handle must leave the multi handle before that is cleaned up. The loop calls release() and not
// take(), which would erase from the map being walked.
Engine::~Engine()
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

// Only queues the task: a multi handle must not be used by two threads at once, so the worker does
// all the curl work. curl_multi_wakeup is the exception, made to be called from other threads, and
// it cuts the worker's poll short.
void Engine::start(std::shared_ptr<TaskCore> core)
{
    {
        std::lock_guard lock(mutex_);
        toStart_.push_back(std::move(core));
    }
    curl_multi_wakeup(multi_);
}

// The caller moves the state to canceling beforehand, so a task that is still queued for its start
// is passed over by begin() and then completed by finishCancelled().
void Engine::cancel(std::shared_ptr<TaskCore> core)
{
    {
        std::lock_guard lock(mutex_);
        toCancel_.push_back(std::move(core));
    }
    curl_multi_wakeup(multi_);
}

void Engine::run()
{
    for (;;) {
        std::vector<std::shared_ptr<TaskCore>> starting;
        std::vector<std::shared_ptr<TaskCore>> cancelling;
        {
            std::lock_guard lock(mutex_);
            // Tasks that have not begun are failed here; those already in flight are left to the
            // destructor, which is waiting in join().
            if (stopping_) {
                for (auto& core : toStart_)
                    core->fail(URLError::Code::cancelled);
                return;
            }
            // Swapping empties both queues in a moment, so callers of start() and cancel() do not
            // wait for the curl work below.
            starting.swap(toStart_);
            cancelling.swap(toCancel_);
        }
        for (auto& core : starting)
            begin(std::move(core));
        for (auto& core : cancelling)
            finishCancelled(*core);

        int running = 0;
        // Moves every transfer on as far as it can without blocking. The receive and progress
        // callbacks run inside this call, on this thread, so they share the task's buffers with
        // finish() without a lock.
        curl_multi_perform(multi_, &running);
        int queued = 0;
        // finish() frees the easy handle and the message does not outlive that, so the handle and
        // the result are passed by value.
        while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
            if (message->msg == CURLMSG_DONE)
                finish(message->easy_handle, message->data.result);
        }
        // Comes after the finished transfers are collected, so one that has just ended is not
        // reported as timed out.
        expireIdleTransfers();
        // Idle transfers are checked often; without any, only a wake-up matters.
        curl_multi_poll(multi_, nullptr, 0, active_.empty() ? 1000 : 20, nullptr);
    }
}

void Engine::begin(std::shared_ptr<TaskCore> core)
{
    // The task was cancelled while it waited in the queue; finishCancelled() completes it.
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
    // The idle time counts from here, so waiting for a connection or a first byte is included.
    core->lastActivity = Clock::now();
    std::string address = request.url().absoluteString();
    // curl copies this string, so the local may go when the method returns.
    curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for its timeouts, which would be unsound in a process with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // A 3xx answer is handed to the caller like any other status.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(core->idleTimeout().count()));
    // A peer that trickles: the whole transfer has a deadline, and one that stays below the minimum
    // rate for the request's timeout interval ends as well (both as timed out).
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(resourceTimeout_.count()));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, URLSession::minimumBytesPerSecond);
    // curl takes whole seconds here, so the interval is rounded up: 1500 ms gives 2 and 200 ms
    // gives 1. Rounded down, 200 ms would give 0, which switches the limit off.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME,
                     static_cast<long>((core->idleTimeout().count() + 999) / 1000));
    // An answer that says it is too large fails at once; one that does not say stops at the bound.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(URLSession::maximumAnswerSize));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, receiveBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, core.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, receiveHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, core.get());
    // curl leaves its progress callback off by default; without this line progress() would not be
    // called.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, core.get());

    const std::string& method = request.httpMethod();
    const auto& body = request.httpBody();
    // HEAD needs its own option: sent as a custom name, curl would wait for a body that does not
    // come. A custom name changes only the word on the request line, so a PUT keeps its name while
    // its bytes go through the post fields below.
    if (method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
    } else if (method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (method != "GET") {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    }
    // A POST without a body still gets a size of 0 and an empty string, since curl would otherwise
    // ask its read callback for the data, which reads standard input by default.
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
    // curl may add "Expect: 100-continue" to a request with a larger body and wait for the
    // server's consent. A name with nothing after the colon removes that field, unless the request
    // set one itself.
    if (!hasExpect)
        core->headers = curl_slist_append(core->headers, "Expect:");
    // curl keeps the pointer and does not copy the list, so the task holds it until release().
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, core->headers);

    if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
        release(*core);
        core->fail(URLError::Code::unknown);
        return;
    }
    // The callbacks hold a bare pointer to the task; this entry keeps it alive until the handle is
    // released.
    active_.emplace(easy, std::move(core));
}

// The handle leaves the multi handle before it is destroyed, and the header list is freed after
// the handle that refers to it. Clearing both pointers makes a second call do nothing.
void Engine::release(TaskCore& core)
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

// Ends the engine's ownership of a transfer. Null means that the handle is no longer active, so
// its task has been dealt with already.
std::shared_ptr<TaskCore> Engine::take(CURL* easy)
{
    auto found = active_.find(easy);
    if (found == active_.end())
        return nullptr;
    auto core = std::move(found->second);
    active_.erase(found);
    release(*core);
    return core;
}

void Engine::finish(CURL* easy, CURLcode result)
{
    long status = 0;
    // The status must be read before take(), which destroys the handle.
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    auto core = take(easy);
    if (!core)
        return;
    // Looked at before curl's result, which would only say that a callback stopped the transfer.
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
    // A 404 or 500 is delivered as an answer too, not as an error. The URL is the request's own,
    // as redirects are not followed.
    auto response = std::make_shared<HTTPURLResponse>(core->request.url(), static_cast<int>(status),
                                                      std::move(core->headerFields));
    core->deliver(std::move(core->received), std::move(response), nullptr);
}

void Engine::finishCancelled(TaskCore& core)
{
    // The handle is null when the transfer never began or has already been released.
    if (core.easy)
        take(core.easy);
    core.fail(URLError::Code::cancelled);
}

void Engine::expireIdleTransfers()
{
    auto now = Clock::now();
    // Gathered first because take() erases from the map, which must not happen while it is walked.
    std::vector<CURL*> expired;
    for (const auto& [easy, core] : active_)
        if (now - core->lastActivity > core->idleTimeout())
            expired.push_back(easy);
    for (CURL* easy : expired)
        if (auto core = take(easy))
            core->fail(URLError::Code::timedOut);
}

}  // namespace url_session_detail

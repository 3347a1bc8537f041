// The kept requests of a background session: download tasks whose requests wait in the spool, retried with
// back-off until an answer takes or refuses them, within the spool's limits, and discarded on request.

#include "Foundation/URLSession_p.h"

#include "Foundation/NSPathUtilities.h"

#include <unistd.h>

#include <cerrno>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <filesystem>

using namespace url_session_detail;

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

// The kept requests of a background session: download tasks whose requests wait in the spool, retried with
// back-off until an answer takes or refuses them, within the spool's limits, and discarded on request.

#include "Foundation/URLSession_p.h"

#include "Foundation/NSPathUtilities.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

constexpr const char* downloadPrefix = "ondrix-download-";

std::string temporaryFolder()
{
    std::string folder = NSTemporaryDirectory();
    if (!folder.empty() && folder.back() != '/')
        folder += "/";
    return folder;
}

// A delivered body's file: locked while it exists, and removed when the delivery ends however it ends (a
// delegate that throws included). One left by a process that died meanwhile goes at the next start.
class DownloadFile {
public:
    DownloadFile() : path_(temporaryFolder() + downloadPrefix + "XXXXXX")
    {
        fd_ = mkstemp(path_.data());
        if (fd_ >= 0)
            flock(fd_, LOCK_EX);
    }
    ~DownloadFile()
    {
        if (fd_ < 0)
            return;
        ::unlink(path_.c_str());
        ::close(fd_);
    }
    DownloadFile(const DownloadFile&) = delete;
    DownloadFile& operator=(const DownloadFile&) = delete;

    bool write(const Data& body) const
    {
        return fd_ >= 0 && writeAll(fd_, reinterpret_cast<const char*>(body.bytes()), body.count());
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    int fd_ = -1;
};

// Hands the body to the delegate as a file that lives until the call returns.
void deliverDownload(URLSessionDelegate& delegate, URLSessionDownloadTask& task, const Data& body)
{
    DownloadFile file;
    if (file.write(body))
        delegate.urlSessionDidFinishDownloadingTo(task, URL::fileURLWithPath(file.path(), false));
}

}  // namespace

namespace url_session_detail {

void removeLeftoverDownloads()
{
    // A file younger than this may be one that its process made and has not locked yet.
    constexpr auto settled = std::chrono::minutes(1);
    std::string folder = temporaryFolder();
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
        std::string name = item.path().filename().string();
        if (!name.starts_with(downloadPrefix))
            continue;
        int fd = ::open(item.path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat status {};
        bool isLeftover = fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == geteuid() &&
                          std::chrono::system_clock::now() - std::chrono::system_clock::from_time_t(status.st_mtime) > settled &&
                          flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (isLeftover)
            ::unlink(item.path().c_str());
        ::close(fd);
    }
}

}  // namespace url_session_detail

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
    auto kept = spoolEntryDescriptions(*state_->spoolFolder, configuration_.spoolLimits().maxBytes);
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

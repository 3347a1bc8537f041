/*
 * Keeps URL requests as files in a per-identifier folder so that they outlast the process. Writing
 * goes through a hidden temporary file that is locked, filled, synced and then renamed; taking
 * opens a listed path, locks it and decodes it, or renames it aside when it cannot be read. The
 * open descriptor carries the lock for the life of the entry object, so ownership ends when that
 * object is destroyed. A second lock on the folder keeps the clean-up of temporaries apart from
 * writers at work. The name holds the creation time, from which both order and age are derived.
 */
#include "Foundation/URLSessionSpool_p.h"

#include "Foundation/JSONNesting.h"
#include "Foundation/RegularFile_p.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>

namespace url_session_detail {

namespace {

constexpr const char* entrySuffix = ".request";
constexpr const char* unreadableSuffix = ".unreadable";

// The whole entry, when it is a regular file within the bound; none, and why, when it is not.
std::optional<std::string> readEntry(int fd, std::size_t maximumBytes, std::string& problem)
{
    using foundation_detail::RegularFileRead;
    std::string contents;
    RegularFileRead outcome = foundation_detail::readRegularFile(fd, maximumBytes, contents);
    if (outcome == RegularFileRead::read)
        return contents;
    // errno explains only a failed read, so it is used for that outcome alone; the other refusals
    // get their text from the outcome and the bound.
    problem = outcome == RegularFileRead::failed ? std::strerror(errno)
                                                 : foundation_detail::refusalReason(outcome, maximumBytes);
    return std::nullopt;
}

// The first line is the request without its body, as JSON; the body's bytes follow it.
std::string encoded(const URLRequest& request, const std::string& description)
{
    // An array of [name, value] pairs, not an object, so that the order of the fields and repeated
    // names survive.
    nlohmann::json headers = nlohmann::json::array();
    for (const auto& [name, value] : request.allHTTPHeaderFields())
        headers.push_back({name, value});
    nlohmann::json head = {
        {"url", request.url().absoluteString()},
        {"method", request.httpMethod()},
        {"timeout", request.timeoutInterval()},
        {"reloadIgnoringCache", request.cachePolicy() == URLRequest::CachePolicy::reloadIgnoringLocalCacheData},
        {"headers", headers},
        {"hasBody", request.httpBody().has_value()},
    };
    // An empty description is left out, and descriptionOf gives an empty string for a missing key,
    // so the two forms read back alike.
    if (!description.empty())
        head["description"] = description;
    // dump() without an indent stays on one line and escapes newlines inside strings, so the first
    // raw newline marks the end of the head even when the body holds others.
    std::string text = head.dump() + "\n";
    if (request.httpBody())
        text.append(request.httpBody()->view());
    return text;
}

// An entry's first line; none when it is not JSON, or nests deeper than anything written here.
std::optional<nlohmann::json> headOf(std::string_view text)
{
    // Without a newline find gives npos and the whole text is taken as the head; decoded refuses
    // such text itself.
    text = text.substr(0, text.find('\n'));
    // The depth is checked on the raw text, before the parser builds anything from it.
    if (!isJSONNestingWithin(text))
        return std::nullopt;
    auto head = nlohmann::json::parse(text, nullptr, false);
    if (head.is_discarded())
        return std::nullopt;
    return head;
}

// The description in an entry's first line; empty when it has none.
std::string descriptionOf(const std::string& text)
{
    auto head = headOf(text);
    if (!head || !head->is_object())
        return {};
    auto found = head->find("description");
    return found != head->end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Rebuilds the request from what encoded wrote. Anything missing or of the wrong type gives none,
// which makes take set the entry aside.
std::optional<URLRequest> decoded(const std::string& text)
{
    auto newline = text.find('\n');
    if (newline == std::string::npos)
        return std::nullopt;
    auto parsed = headOf(text);
    if (!parsed)
        return std::nullopt;
    // at() and get() throw on a missing key, a wrong type or a head that is not an object, so the
    // one handler below covers all of these.
    try {
        const nlohmann::json& head = *parsed;
        auto url = URL::URLWithString(head.at("url").get<std::string>());
        if (!url)
            return std::nullopt;
        // The policy is kept as a single flag: whatever was not reloadIgnoringLocalCacheData comes
        // back as useProtocolCachePolicy.
        auto policy = head.at("reloadIgnoringCache").get<bool>() ? URLRequest::CachePolicy::reloadIgnoringLocalCacheData
                                                                  : URLRequest::CachePolicy::useProtocolCachePolicy;
        URLRequest request(*url, policy, head.at("timeout").get<double>());
        request.setHTTPMethod(head.at("method").get<std::string>());
        URLRequest::HeaderFields fields;
        for (const auto& field : head.at("headers"))
            fields.emplace_back(field.at(0).get<std::string>(), field.at(1).get<std::string>());
        request.setAllHTTPHeaderFields(fields);
        // The flag tells an empty body from none: with it set and the newline as the last byte,
        // the substring is empty and the request still gets a body.
        if (head.at("hasBody").get<bool>())
            request.setHTTPBody(Data(std::string_view(text).substr(newline + 1)));
        return request;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

// Sorts by creation time: nanoseconds since the epoch, then the process and a counter.
std::string newEntryName()
{
    static std::atomic<unsigned> counter{0};
    auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch());
    char name[96];
    // Zero padding makes text order equal time order. At 1700000000123456789 ns, process 4321 with
    // counter 7 gives "01700000000123456789-4321-000007.request". The counter separates names made
    // by one process in the same tick.
    std::snprintf(name, sizeof name, "%020lld-%d-%06u%s", static_cast<long long>(now.count()),
                  static_cast<int>(getpid()), counter.fetch_add(1) % 1000000, entrySuffix);
    return name;
}

// The leading dot keeps temporaries out of spoolEntryPaths, and removeStaleTemporaries finds them
// by this prefix.
constexpr const char* temporaryPrefix = ".tmp-";

std::string temporaryName()
{
    // One generator per thread needs no locking.
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    return temporaryPrefix + std::to_string(generator());
}

// The folder's lock: writers hold it shared from making a temporary file until it has its name, so a
// temporary found while it is held exclusively belongs to a writer that died.
class FolderLock {
public:
    FolderLock(const std::string& folder, int operation)
        : fd_(::open((folder + "/.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        if (fd_ < 0)
            return;
        int result;
        // flock waits here until the lock is granted, and a signal can end that wait early, so
        // EINTR means asking again.
        do
            result = flock(fd_, operation);
        while (result != 0 && errno == EINTR);
        if (result != 0) {
            ::close(fd_);
            // A lock that was not obtained looks the same as a file that did not open: isHeld() is
            // false and the destructor closes nothing.
            fd_ = -1;
        }
    }
    ~FolderLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // A copy would close the same descriptor twice, and the first close would drop the lock under
    // the other.
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool isHeld() const { return fd_ >= 0; }

private:
    int fd_;
};

// Makes a rename or creation in the folder durable.
bool syncFolder(const std::string& folder)
{
    // The name lives in the directory, so syncing the file alone does not keep it; the directory
    // needs its own fsync.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Renames an entry that cannot be read out of the spool's sight, "<name>.unreadable", and says so: it is
// never sent, and never removed unseen.
void setAside(const std::string& path, const std::string& problem, const std::function<void(const std::string&)>& report)
{
    std::string name = std::filesystem::path(path).filename().string();
    std::string aside = path + unreadableSuffix;
    // The new name no longer ends in ".request", so spoolEntryPaths passes over it: "a.request"
    // becomes "a.request.unreadable". The rename takes place whether or not there is a reporter.
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        if (report)
            report("The kept request " + name + " cannot be read (" + problem + ") nor set aside (" +
                   std::strerror(errno) + "); it is left as it is and not sent");
        return;
    }
    if (report)
        report("Set aside the kept request " + name + " as " + name + unreadableSuffix + ": " + problem);
}

}  // namespace

// Takes over a descriptor that write or take has already locked.
SpoolEntry::SpoolEntry(std::string path, int fd, URLRequest request, std::string description)
    : path_(std::move(path)), fd_(fd), request_(std::move(request)), description_(std::move(description))
{
}

// Closing releases the lock but leaves the file, so an entry that was not removed can be taken
// again later.
SpoolEntry::~SpoolEntry()
{
    if (fd_ >= 0)
        ::close(fd_);
}

std::unique_ptr<SpoolEntry> SpoolEntry::write(const std::string& folder, const URLRequest& request,
                                              const std::string& description)
{
    // Held until this function returns, so the clean-up, which needs the lock exclusively, cannot
    // remove the temporary before its rename.
    FolderLock writing(folder, LOCK_SH);
    if (!writing.isHeld())
        return nullptr;
    std::string temporary = folder + "/" + temporaryName();
    // O_EXCL makes a clash of random names fail instead of writing over another writer's file.
    int fd = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return nullptr;
    // The lock is on the file itself, so it is held before the entry's name exists.
    std::string text = encoded(request, description);
    // The order matters: the bytes are synced before the rename, so a listed name does not stand
    // for a half-written entry.
    bool ok = flock(fd, LOCK_EX | LOCK_NB) == 0 && writeAll(fd, text.data(), text.size()) && fsync(fd) == 0;
    std::string path = folder + "/" + newEntryName();
    // The lock belongs to the open file, not to its name, so it stays in force through the rename.
    if (ok)
        ok = ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        ::close(fd);
        return nullptr;
    }
    // Without this the new name may be lost in a crash although the caller was told it is kept.
    if (!syncFolder(folder)) {
        ::unlink(path.c_str());
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<SpoolEntry>(new SpoolEntry(std::move(path), fd, request, description));
}

std::unique_ptr<SpoolEntry> SpoolEntry::take(const std::string& path, std::size_t maximumBytes,
                                             const std::function<void(const std::string&)>& report)
{
    int fd = ::open(path.c_str(), O_RDWR | foundation_detail::regularFileOpenFlags);
    if (fd < 0)
        return nullptr;
    struct stat opened {};
    // What is not a regular file is nothing this spool wrote: no task holds it, and it goes aside unlocked.
    bool isRegular = fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode);
    // LOCK_NB returns at once when another task owns the entry; that is an ordinary case, so
    // nothing is reported and the file stays as it is.
    if (isRegular && flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return nullptr;
    }
    // Removed by its owner between the listing and the lock.
    struct stat named {};
    // An unlinked file can still be locked through its descriptor. Comparing the inode with what
    // the path names now catches that, so a request dropped meanwhile is not sent.
    if (isRegular && (::stat(path.c_str(), &named) != 0 || opened.st_ino != named.st_ino)) {
        ::close(fd);
        return nullptr;
    }
    std::string problem;
    auto contents = readEntry(fd, maximumBytes, problem);
    auto request = contents ? decoded(*contents) : std::nullopt;
    if (contents && !request)
        problem = "it is not a request in the form this spool writes";
    // Two failures meet here: readEntry has set the problem itself, while undecodable contents got
    // theirs just above. A regular file is renamed while its lock is still held, so no other taker
    // steps in between.
    if (!request) {
        setAside(path, problem, report);
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<SpoolEntry>(new SpoolEntry(path, fd, std::move(*request), descriptionOf(*contents)));
}

void SpoolEntry::remove()
{
    ::unlink(path_.c_str());
}

bool SpoolEntry::isStillKept() const
{
    struct stat opened {};
    // Asks the open file for its link count, not the path: unlinking brings it to zero, while the
    // descriptor stays valid. A failed fstat counts as not kept.
    return fstat(fd_, &opened) == 0 && opened.st_nlink > 0;
}

std::optional<std::chrono::system_clock::duration> spoolEntryAge(const std::string& path)
{
    std::string name = std::filesystem::path(path).filename().string();
    long long nanoseconds = 0;
    // Reads at most the 20 padded digits; %lld is decimal, so leading zeros do no harm. The age
    // can be negative when the system clock has been set back since.
    if (name.size() < 20 || std::sscanf(name.c_str(), "%20lld", &nanoseconds) != 1)
        return std::nullopt;
    auto written = std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::nanoseconds(nanoseconds)));
    return std::chrono::system_clock::now() - written;
}

bool writeAll(int fd, const char* bytes, std::size_t count)
{
    // write may accept only part: if it takes 4 of 10 bytes, the pointer moves on by 4 and 6
    // remain. A count of zero succeeds without a call.
    while (count > 0) {
        auto written = ::write(fd, bytes, count);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

namespace {

// Only absolute paths count: an unset, empty or relative XDG_STATE_HOME falls through to HOME, and
// if that fails too there is none.
std::optional<std::string> stateFolder()
{
    if (const char* value = std::getenv("XDG_STATE_HOME"); value && value[0] == '/')
        return value;
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return std::string(home) + "/.local/state";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> existingSpoolFolder(const std::string& identifier)
{
    auto state = stateFolder();
    if (!state)
        return std::nullopt;
    std::string folder = *state + "/ondrix/Transfers/" + identifier;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return std::nullopt;
    return folder;
}

std::optional<std::string> spoolFolder(const std::string& identifier)
{
    auto state = stateFolder();
    if (!state)
        return std::nullopt;
    std::string folder = *state;
    for (const char* component : {"ondrix", "Transfers", identifier.c_str()}) {
        folder += "/";
        folder += component;
        // EEXIST is the usual case after the first run, but it also comes when a plain file has
        // the name, hence the directory check after the loop.
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return std::nullopt;
    }
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return std::nullopt;
    return folder;
}

std::vector<std::string> spoolEntryPaths(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
        std::string name = item.path().filename().string();
        // Leaves out the lock file and the temporaries by their dot, and entries set aside by
        // their ending.
        if (!name.starts_with(".") && name.ends_with(entrySuffix))
            names.push_back(std::move(name));
    }
    // Directory iteration has no set order; sorting the names puts them by creation time. A folder
    // that cannot be opened gives an empty list.
    std::sort(names.begin(), names.end());
    std::vector<std::string> paths;
    for (auto& name : names)
        paths.push_back(folder + "/" + name);
    return paths;
}

std::vector<std::string> spoolEntryDescriptions(const std::string& folder, std::size_t maximumBytes)
{
    std::vector<std::string> descriptions;
    // Takes no lock, so entries owned by running tasks are read too. One that has gone since the
    // listing or cannot be read is skipped, and is neither set aside nor reported.
    for (const auto& path : spoolEntryPaths(folder)) {
        int fd = ::open(path.c_str(), O_RDONLY | foundation_detail::regularFileOpenFlags);
        if (fd < 0)
            continue;
        std::string problem;
        auto contents = readEntry(fd, maximumBytes, problem);
        ::close(fd);
        if (contents)
            if (auto description = descriptionOf(*contents); !description.empty())
                descriptions.push_back(std::move(description));
    }
    return descriptions;
}

void removeStaleTemporaries(const std::string& folder)
{
    // Waits for the writers at work to finish, and holds new ones back until the removal is done.
    FolderLock cleaning(folder, LOCK_EX);
    if (!cleaning.isHeld())
        return;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(folder, error))
        if (item.path().filename().string().starts_with(temporaryPrefix))
            std::filesystem::remove(item.path(), error);
}

// The identifier becomes one path component under "Transfers". A slash would reach into other
// folders, "." would name "Transfers" itself and ".." its parent.
bool isValidSpoolIdentifier(const std::string& identifier)
{
    if (identifier.empty() || identifier == "." || identifier == "..")
        return false;
    return std::all_of(identifier.begin(), identifier.end(), [](unsigned char c) {
        // Explicit ranges keep the answer independent of the locale; bytes of non-ASCII characters
        // fall outside them and are refused.
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '@';
    });
}

}  // namespace url_session_detail

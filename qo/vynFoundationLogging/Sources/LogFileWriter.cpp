/*
 * Writes byte blocks to time-stamped files and keeps the state of the current file, its path and
 * descriptor, on one serial queue. Construction picks a folder, then reuses the newest matching
 * file or names a new one, trims old files and, in the preserving lifecycle, opens a descriptor.
 * Each write then runs as a queue block that appends its bytes, measures the file by its end
 * offset and rotates when the limit is passed. Setup errors are thrown to the constructor's
 * caller, while later ones become lines on standard output.
 */
#include "vynFoundationLogging/LogFileWriter.h"

#include "Foundation/Bundle.h"
#include "Foundation/FileManager.h"
#include "Foundation/NSError.h"
#include "Foundation/ProcessInfo.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qo {

namespace {

std::string kindText(LogFileWriterError::Kind kind)
{
    switch (kind) {
    case LogFileWriterError::Kind::logsDirectoryIfNotTypeOfDirectory: return "logsDirectoryIfNotTypeOfDirectory";
    case LogFileWriterError::Kind::unableToCreateLogFile: return "unableToCreateLogFile";
    case LogFileWriterError::Kind::unableToGetSizeOfFile: return "unableToGetSizeOfFile";
    case LogFileWriterError::Kind::unableToFindLogsDirectory: return "unableToFindLogsDirectory";
    }
    return {};
}

std::string lastPathComponent(const std::string& path)
{
    // Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole string comes
    // back.
    return path.substr(path.find_last_of('/') + 1);
}

std::string errnoText(int error) { return std::strerror(error); }

std::string chooseFolder(const std::optional<std::string>& given)
{
    if (given) return *given;
    auto caches = FileManager::defaultManager()->URLsForDirectory(NSCachesDirectory, NSUserDomainMask);
    if (caches.empty())
        throw LogFileWriterError(LogFileWriterError::Kind::unableToFindLogsDirectory, std::nullopt);
    return caches.front().path() + "/Logs";
}

std::string queueLabelFor(const std::string& id)
{
    auto prefix = Bundle::mainBundle()->bundleIdentifier();
    // The parentheses make the id follow either prefix: id "io" in a process "tool" without a
    // bundle identifier gives "tool.file-log.io".
    return (prefix ? *prefix : ProcessInfo::processInfo()->processName() + ".file-log") + "." + id;
}

} // namespace

// The message reads path_, not path, because path has already been moved from; this relies on
// path_ being declared before message_. A result looks like "unableToCreateLogFile(/tmp/a.log)".
LogFileWriterError::LogFileWriterError(Kind kind, std::optional<std::string> path)
    : kind_(kind), path_(std::move(path)), message_(kindText(kind) + (path_ ? "(" + *path_ + ")" : std::string()))
{
}

std::string LogFileWriter::fileName(std::string_view baseName, std::chrono::system_clock::time_point time,
                                    std::string_view id, std::string_view extension)
{
    using namespace std::chrono;
    // Rounding down instead of towards zero keeps the microseconds non-negative before 1970 too:
    // -0.25 s becomes second -1 plus 750000 µs.
    const auto seconds = floor<std::chrono::seconds>(time);
    const auto micros = duration_cast<microseconds>(time - seconds).count();
    const std::time_t t = system_clock::to_time_t(seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char stamp[64];
    // Zero-padded fields from year down to microseconds make alphabetical order equal time order,
    // which ownFileNames relies on to find the oldest and newest files.
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02dT%02d%02d%02dX%06lld", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<long long>(micros));
    return std::string(baseName) + "_" + stamp + "_" + std::string(id) + "." + std::string(extension);
}

// The initialisers depend on the declaration order of the members, since the folder and the queue
// label are both built from config_ after the argument was moved into it.
LogFileWriter::LogFileWriter(Configuration configuration)
    : config_(std::move(configuration)),
      logsDirectory_(chooseFolder(config_.logsDirectoryPath)),
      queue_(queueLabelFor(config_.id))
{
    if (isVerbose()) {
        diagnose("Logs directory URL: " + logsDirectory_);
        diagnose("Created logging queue: " + queue_.label());
    }
    queue_.sync([this] { prepare(); });
}

LogFileWriter::~LogFileWriter()
{
    // The queue is serial, so this block runs after every write queued earlier. Those blocks hold
    // a bare this pointer and must finish before the members go away. For the same reason the
    // writer must not be destroyed from its own queue, where a synchronous call would wait for
    // itself.
    queue_.sync([this] { release(); });
}

void LogFileWriter::write(Data data)
{
    if (config_.loggingMode == LogFileWriterMode::sync)
        queue_.sync([&] { writeOnQueue(data); });
    else
        queue_.async([this, data = std::move(data)] { writeOnQueue(data); });
}

std::optional<std::string> LogFileWriter::currentLogFilePath() const
{
    // Waiting on the queue means the answer reflects the writes, and any rotation, submitted
    // before this call.
    return queue_.sync([this] { return currentLogFilePath_; });
}

bool LogFileWriter::hasOpenFileHandle() const
{
    return queue_.sync([this] { return currentLogFileHandle_ >= 0; });
}

void LogFileWriter::prepare()
{
    const auto& files = FileManager::defaultManager();
    bool isDirectory = false;
    if (files->fileExistsAtPath(logsDirectory_, isDirectory)) {
        if (!isDirectory)
            throw LogFileWriterError(LogFileWriterError::Kind::logsDirectoryIfNotTypeOfDirectory, logsDirectory_);
    } else {
        files->createDirectoryAtPath(logsDirectory_, true);
    }

    const auto names = ownFileNames();
    bool isNew = true;
    std::string path;
    if (!names.empty()) {
        const auto newest = logsDirectory_ + "/" + names.back();
        struct stat info{};
        // A negative size is rejected first, as the unsigned cast below would turn it into a huge
        // number.
        if (::stat(newest.c_str(), &info) != 0 || info.st_size < 0)
            throw LogFileWriterError(LogFileWriterError::Kind::unableToGetSizeOfFile, newest);
        // A file exactly at the limit is still reused: with a limit of 10, 10 bytes continue and
        // 11 start a new file.
        if (static_cast<std::uint64_t>(info.st_size) <= config_.maxFileSize) {
            path = newest;
            isNew = false;
        }
    }
    if (isNew) path = newFilePath();
    currentLogFilePath_ = path;

    // Trimming comes before creation, so a new file is not counted against the limit. With a limit
    // of 0 even the reused file is removed, and the existence check below makes it again.
    removeOldFiles();

    if (!files->fileExistsAtPath(path) && !createFile(path))
        throw LogFileWriterError(LogFileWriterError::Kind::unableToCreateLogFile, path);
    if (isVerbose())
        diagnose((isNew ? "Initialized with new log file: " : "Initialized with existing log file: ") +
                 lastPathComponent(path));

    if (config_.lifecycleMode == LogFileWriterLifecycleMode::preserveFileHandle) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0)
            throw NSError::posix(errno);
        // The file is opened without O_APPEND and so starts at offset 0; without this seek, new
        // bytes would overwrite the start of a reused file.
        if (!isNew && ::lseek(fd, 0, SEEK_END) < 0) {
            // The error is saved because close may change errno. The descriptor must be closed
            // here, as the destructor does not run when the constructor throws.
            const int error = errno;
            ::close(fd);
            throw NSError::posix(error);
        }
        currentLogFileHandle_ = fd;
        diagnose("Opened file handle: " + lastPathComponent(path));
    }
}

std::vector<std::string> LogFileWriter::ownFileNames() const
{
    const auto prefix = config_.fileBaseName + "_";
    const auto suffix = "_" + config_.id + "." + config_.fileExtension;
    std::vector<std::string> names;
    // The length test stops prefix and suffix from sharing characters: "app_FILELOG.log" has 15
    // characters and matches both "app_" and "_FILELOG.log", but those need 16, so it is refused.
    for (auto& name : FileManager::defaultManager()->contentsOfDirectoryAtPath(logsDirectory_))
        if (name.size() >= prefix.size() + suffix.size() && name.starts_with(prefix) && name.ends_with(suffix))
            names.push_back(std::move(name));
    // Puts the oldest name first and the newest last; prepare takes the back and removeOldFiles
    // deletes from the front.
    std::sort(names.begin(), names.end());
    return names;
}

std::string LogFileWriter::newFilePath() const
{
    // The clock is read at each call, so callers keep the result instead of asking for the same
    // path twice.
    return logsDirectory_ + "/" + fileName(config_.fileBaseName, config_.clock(), config_.id, config_.fileExtension);
}

bool LogFileWriter::createFile(const std::string& path) const
{
    // O_EXCL makes an already existing name a failure, so an older log is not taken over as a new
    // one.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // The process umask can remove bits from the mode given to open, so the owner-only mode is set
    // again explicitly.
    const bool ok = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    return ok;
}

// Trimming is best effort: errors are reported at most, and one file that can't be removed doesn't
// stop the others or the construction.
void LogFileWriter::removeOldFiles()
{
    std::vector<std::string> names;
    try {
        names = ownFileNames();
    } catch (const std::exception& error) {
        if (showsFailures()) fail("Unable to remove old files", error.what());
        return;
    }
    // This return also protects the unsigned subtraction below from wrapping. Five names with a
    // limit of 3 give an excess of 2, so indexes 0 and 1 go.
    if (names.size() <= config_.maxArchivedFilesCount) return;
    const auto excess = names.size() - config_.maxArchivedFilesCount;
    for (std::size_t i = 0; i < excess; ++i) {
        try {
            FileManager::defaultManager()->removeItemAtPath(logsDirectory_ + "/" + names[i]);
            if (isVerbose()) diagnose("Removed old file: " + names[i]);
        } catch (const std::exception& error) {
            if (showsFailures()) fail("Unable to remove old file: " + names[i], error.what());
        }
    }
}

// Needs currentLogFilePath_ to be set, and stores the descriptor only on success. There is no
// O_CREAT, so a file deleted meanwhile makes this fail and is not recreated.
bool LogFileWriter::openHandle(bool toEnd)
{
    const int fd = ::open(currentLogFilePath_->c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    if (toEnd && ::lseek(fd, 0, SEEK_END) < 0) {
        ::close(fd);
        return false;
    }
    currentLogFileHandle_ = fd;
    return true;
}

bool LogFileWriter::closeHandle(std::string_view syncFailure, std::string_view closeFailure)
{
    const int fd = currentLogFileHandle_;
    // Forgetting the descriptor before the calls that can fail ensures that a closed number is not
    // used or closed again. A failed fsync does not prevent the close.
    currentLogFileHandle_ = -1;
    bool ok = true;
    if (!syncFailure.empty() && ::fsync(fd) != 0) {
        ok = false;
        if (showsFailures()) fail(syncFailure, errnoText(errno));
    }
    if (::close(fd) != 0) {
        ok = false;
        if (showsFailures()) fail(closeFailure, errnoText(errno));
    }
    return ok;
}

void LogFileWriter::writeOnQueue(const Data& data)
{
    const bool recreate = config_.lifecycleMode == LogFileWriterLifecycleMode::recreateFileHandleOnEveryWrite;
    if (!currentLogFilePath_) {
        if (showsFailures()) diagnose("File handle is not available");
        return;
    }
    if (recreate && !openHandle(true)) {
        if (showsFailures()) fail("Unable to write to file handle", errnoText(errno));
        return;
    }
    if (currentLogFileHandle_ < 0) {
        if (showsFailures()) diagnose("File handle is not available");
        return;
    }

    const auto bytes = data.view();
    std::size_t written = 0;
    while (written < bytes.size()) {
        const auto n = ::write(currentLogFileHandle_, bytes.data() + written, bytes.size() - written);
        // An interrupted call wrote nothing, so the same range is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A result of 0 sets no errno, so EIO stands in for it; treating it as failure also
            // keeps the loop from spinning. The value is saved before closeHandle can change
            // errno.
            const int error = n < 0 ? errno : EIO;
            if (recreate) closeHandle("Unable to close file handle", "Unable to close file handle");
            if (showsFailures()) fail("Unable to write to file handle", errnoText(error));
            return;
        }
        // A call may take only part of the data: if 5 of 8 bytes are accepted, the next round
        // offers the remaining 3.
        written += static_cast<std::size_t>(n);
    }

    // The descriptor was placed at the end of the file, so its offset is the file size. It has to
    // be read before the per-write descriptor is closed.
    const auto position = ::lseek(currentLogFileHandle_, 0, SEEK_CUR);
    if (position < 0 && showsFailures())
        fail("Unable to get file handle offset: " + lastPathComponent(*currentLogFilePath_), errnoText(errno));
    if (recreate) closeHandle("Unable to close file handle", "Unable to close file handle");
    // The check follows the write, so a block is not split across files. With a limit of 10, 8
    // bytes stay, and 16 after a second block cause rotation.
    if (position >= 0 && static_cast<std::uint64_t>(position) > config_.maxFileSize) rotate();
}

void LogFileWriter::rotate()
{
    const bool recreate = config_.lifecycleMode == LogFileWriterLifecycleMode::recreateFileHandleOnEveryWrite;
    // In the per-write lifecycle writeOnQueue has already closed the descriptor, so only the
    // preserved one needs closing here.
    if (!recreate && currentLogFileHandle_ >= 0)
        closeHandle("Unable to synchronize file", "Unable to close file handle for rotation");
    currentLogFilePath_ = newFilePath();
    if (!createFile(*currentLogFilePath_)) {
        if (showsFailures()) fail("Unable to write to file handle", errnoText(errno));
        return;
    }
    if (recreate) {
        diagnose("Created new log file: " + lastPathComponent(*currentLogFilePath_));
        return;
    }
    if (!openHandle(false)) {
        if (showsFailures()) fail("Unable to write to file handle", errnoText(errno));
        return;
    }
    diagnose("Created new log file and file handle: " + lastPathComponent(*currentLogFilePath_));
}

void LogFileWriter::release()
{
    // Between writes of the per-write lifecycle there is no open descriptor, and then nothing is
    // left to do.
    if (currentLogFileHandle_ >= 0) closeHandle("Unable to synchronize file", "Unable to close file handle for rotation");
}

// Does not look at the diagnostics mode; callers that want a line filtered test isVerbose or
// showsFailures first.
void LogFileWriter::diagnose(std::string_view message) const
{
    std::string line = "[FILELOG|" + config_.id + "] ";
    line += message;
    line += '\n';
    // The line is assembled first and written in one call, so that output from other threads does
    // not land in the middle of it.
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

void LogFileWriter::fail(std::string_view message, std::optional<std::string> reason) const
{
    diagnose(message);
    if (reason) diagnose(*reason);
}

} // namespace qo

/*
 * Does file and folder work through POSIX calls and std::filesystem. Throwing operations turn an
 * error number into a Cocoa error with fileError, while the file-creating ones hand the number
 * back, through errno or as a result. New contents go through openTemporary, writeAll and finish
 * in that order, so the target's name changes hands only once the data is flushed. Listings and
 * walks share sortedEntries, and a walk keeps a stack of folder levels instead of recursing.
 */
#include "Foundation/FileManager.h"

#include "Foundation/NSError.h"
#include "Foundation/NSPathUtilities.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>

FileManager::Error FileManager::Error::unableToCreateFile(std::string path) {
    auto description = "unableToCreateFile(path: \"" + path + "\")";
    return Error(Kind::unableToCreateFile, std::move(path), description);
}

namespace fs = std::filesystem;

namespace {

enum class Access { reading, writing, other };

// The access picks between the read and write families of codes: ENOENT gives
// NSFileReadNoSuchFileError for reading but NSFileNoSuchFileError otherwise. Access::other falls
// on the write side, as the tests single out reading alone.
NSError fileError(int errorNumber, const std::string& path, Access access) {
    long code;
    switch (errorNumber) {
    case ENOENT:
        code = access == Access::reading ? NSFileReadNoSuchFileError : NSFileNoSuchFileError;
        break;
    case EACCES:
    case EPERM:
        code = access == Access::reading ? NSFileReadNoPermissionError : NSFileWriteNoPermissionError;
        break;
    case EEXIST:
        code = NSFileWriteFileExistsError;
        break;
    case ENOSPC:
        code = NSFileWriteOutOfSpaceError;
        break;
    default:
        code = access == Access::reading ? NSFileReadUnknownError : NSFileWriteUnknownError;
    }
    return NSError(NSCocoaErrorDomain, code,
                   {{NSLocalizedDescriptionKey, path + ": " + std::strerror(errorNumber)},
                    {NSFilePathErrorKey, path},
                    {NSUnderlyingErrorKey, std::string(NSPOSIXErrorDomain) + " " + std::to_string(errorNumber)}});
}

// Values of the generic and system categories are errno numbers here. A value from another
// category would be misread as one, so it becomes EIO and ends as an unknown read or write error.
NSError fileError(const std::error_code& error, const std::string& path, Access access) {
    return fileError(error.category() == std::generic_category() || error.category() == std::system_category()
                         ? error.value()
                         : EIO,
                     path, access);
}

// Looks at a link itself and not at its target, so a dangling link counts as present: it can be
// removed, and a copy or move refuses to land on it.
bool lexists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

std::string randomSuffix() {
    // One generator per thread, seeded at first use, so concurrent callers need no lock. Two names
    // may still collide; the O_EXCL in openTemporary settles that.
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    static const char* letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string out(10, 'x');
    for (auto& c : out) c = letters[generator() % 62];
    return out;
}

bool writeAll(int fd, const std::uint8_t* bytes, std::size_t count) {
    // One write may take only part of the bytes: if 60000 of 100000 are accepted, the next round
    // offers the remaining 40000. On false, errno still holds the reason.
    while (count > 0) {
        auto written = ::write(fd, bytes, count);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

std::optional<std::vector<std::string>> sortedEntries(const std::string& path, int& errorNumber) {
    DIR* dir = opendir(path.c_str());
    if (dir == nullptr) {
        errorNumber = errno;
        return std::nullopt;
    }
    std::vector<std::string> names;
    while (dirent* entry = readdir(dir)) {
        std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        names.emplace_back(name);
    }
    closedir(dir);
    // readdir gives no useful order. The comparison is by byte value, so "B" comes before "a".
    std::sort(names.begin(), names.end());
    return names;
}

// An absolute XDG folder from the environment, or the fallback below the home folder.
std::string xdgFolder(const char* variable, const char* fallback) {
    // An unset, empty or relative value is passed over in favour of the fallback.
    if (const char* value = std::getenv(variable); value && value[0] == '/') return value;
    return NSStringPath::stringByAppendingPathComponent(NSHomeDirectory(), fallback);
}

std::optional<dev_t> deviceOf(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return std::nullopt;
    return info.st_dev;
}

} // namespace

NSDirectoryEnumerator::NSDirectoryEnumerator(std::string root) : root_(std::move(root)) { enter(""); }

// False leaves the levels as they were. An unreadable folder thus adds no entries and the walk
// goes on; an unreadable root ends it at the first nextObject.
bool NSDirectoryEnumerator::enter(const std::string& relativePath) {
    int errorNumber = 0;
    auto names = sortedEntries(NSStringPath::stringByAppendingPathComponent(root_, relativePath), errorNumber);
    if (!names) return false;
    levels_.push_back({relativePath, std::move(*names), 0});
    return true;
}

std::optional<std::string> NSDirectoryEnumerator::nextObject() {
    // The folder returned last is entered only now, which gives the caller the time between two
    // calls to use skipDescendants.
    if (pending_) {
        auto folder = std::move(*pending_);
        pending_.reset();
        enter(folder);
    }
    while (!levels_.empty()) {
        auto& level = levels_.back();
        if (level.next == level.names.size()) {
            levels_.pop_back();
            continue;
        }
        // With a folder "a" holding "b", and a file "c" beside it, successive calls return "a",
        // "a/b" and "c": the new level lies on top of the stack until its names run out, then the
        // parent resumes at its stored position.
        const auto& name = level.names[level.next++];
        std::string relative = level.relativePath.empty() ? name : level.relativePath + "/" + name;
        struct stat info {};
        auto full = NSStringPath::stringByAppendingPathComponent(root_, relative);
        // lstat does not report a link as a folder, so a link pointing back up the tree cannot
        // make the walk endless.
        if (lstat(full.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) pending_ = relative;
        return relative;
    }
    return std::nullopt;
}

const std::shared_ptr<FileManager>& FileManager::defaultManager() {
    static const auto manager = std::make_shared<FileManager>();
    return manager;
}

bool FileManager::fileExistsAtPath(const std::string& path) const {
    bool isDirectory = false;
    return fileExistsAtPath(path, isDirectory);
}

bool FileManager::fileExistsAtPath(const std::string& path, bool& isDirectory) const {
    struct stat info {};
    if (path.empty() || stat(path.c_str(), &info) != 0) return false;
    isDirectory = S_ISDIR(info.st_mode);
    return true;
}

std::vector<std::string> FileManager::contentsOfDirectoryAtPath(const std::string& path) const {
    int errorNumber = 0;
    auto names = sortedEntries(path, errorNumber);
    if (!names) throw fileError(errorNumber, path, Access::reading);
    return std::move(*names);
}

std::unique_ptr<NSDirectoryEnumerator> FileManager::enumeratorAtPath(const std::string& path) const {
    bool isDirectory = false;
    // Read permission is needed to list the names, and search permission to examine the entries
    // below.
    if (!fileExistsAtPath(path, isDirectory) || !isDirectory || access(path.c_str(), R_OK | X_OK) != 0)
        return nullptr;
    return std::make_unique<NSDirectoryEnumerator>(path);
}

// An empty file yields empty data, whereas a failed open or read yields nothing, even if some
// bytes had arrived. A folder can be opened this way but its read fails, so it yields nothing too.
std::optional<Data> FileManager::contentsAtPath(const std::string& path) const {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    Data bytes;
    std::uint8_t buffer[65536];
    while (true) {
        auto count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            close(fd);
            return std::nullopt;
        }
        if (count == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    close(fd);
    return bytes;
}

namespace {

// An open temporary file beside its target, or the error that prevented it.
struct Temporary {
    int fd = -1;
    std::string path;
    int error = 0;
};

// The file lies in the target's own folder because rename cannot cross file systems. A name
// already taken leads to another try, up to 100; a different error ends the loop at once, as a new
// name would not help.
Temporary openTemporary(const std::string& target) {
    const auto folder = NSStringPath::stringByDeletingLastPathComponent(target);
    Temporary temporary;
    for (int attempt = 0; attempt < 100 && temporary.fd < 0; ++attempt) {
        // Short, so that it fits wherever the final name fits.
        temporary.path = NSStringPath::stringByAppendingPathComponent(folder, ".tmp-" + randomSuffix());
        temporary.fd = open(temporary.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (temporary.fd < 0 && errno != EEXIST) break;
    }
    if (temporary.fd < 0) temporary.error = errno ? errno : EEXIST;
    return temporary;
}

// Flushes and closes the file, then renames it over the target; the temporary is removed on failure.
bool finish(Temporary& temporary, const std::string& target, bool ok) {
    // The flush must come before the rename, or a crash could leave the final name on a file whose
    // data never reached the disk. It is skipped after an earlier failure, which also keeps errno
    // intact for the next line.
    ok = ok && fsync(temporary.fd) == 0;
    // An error the caller has already recorded wins, since later calls may have changed errno.
    if (!ok && !temporary.error) temporary.error = errno;
    if (close(temporary.fd) != 0 && ok) {
        ok = false;
        temporary.error = errno;
    }
    temporary.fd = -1;
    if (ok && rename(temporary.path.c_str(), target.c_str()) != 0) {
        ok = false;
        temporary.error = errno;
    }
    if (!ok) unlink(temporary.path.c_str());
    return ok;
}

// Makes the names entered in the folder durable.
void syncFolder(const std::string& folder) {
    // A bare file name such as "notes.txt" has an empty folder part, which stands for the current
    // directory.
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

// Absent contents make an empty file. On failure errno holds the first cause, put back from the
// temporary because closing and unlinking can overwrite it.
bool FileManager::createFileAtPath(const std::string& path, const std::optional<Data>& contents,
                                   const FileAttributes& attributes) const {
    if (path.empty()) return false;
    auto temporary = openTemporary(path);
    if (temporary.fd < 0) {
        errno = temporary.error;
        return false;
    }
    bool ok = !contents || writeAll(temporary.fd, contents->bytes(), contents->count());
    if (ok) {
        // Set before the rename, so the file never shows under its final name with other
        // permissions. Unlike the mode given to open, this one is not reduced by the umask.
        if (auto mode = attributes.find(FileAttributeKey::posixPermissions); mode != attributes.end())
            ok = fchmod(temporary.fd, static_cast<mode_t>(mode->second)) == 0;
    }
    if (!ok) temporary.error = errno;
    ok = finish(temporary, path, ok);
    if (!ok) errno = temporary.error;
    return ok;
}

std::vector<int> FileManager::createFilesAtPaths(
    const std::vector<std::pair<std::string, std::string_view>>& files) const {
    std::vector<int> errors(files.size(), 0);
    // In groups, so that a run of many files stays well below the limit of open descriptors.
    constexpr std::size_t group = 64;
    std::vector<Temporary> written;
    std::vector<std::string> folders;
    // Each group is written in a first pass and flushed and renamed in a second: 150 files go as
    // 64, 64 and 22. One file's failure does not stop the others.
    for (std::size_t start = 0; start < files.size(); start += group) {
        const auto stop = std::min(files.size(), start + group);
        // Resets the slots, so no descriptor or error of the previous group carries over.
        written.assign(stop - start, {});
        for (std::size_t i = start; i < stop; ++i) {
            const auto& [path, contents] = files[i];
            auto& temporary = written[i - start];
            if (path.empty()) {
                temporary.error = ENOENT;
                continue;
            }
            temporary = openTemporary(path);
            if (temporary.fd < 0) continue;
            if (!writeAll(temporary.fd, reinterpret_cast<const std::uint8_t*>(contents.data()), contents.size())) {
                // The file stays open with its error noted; the second pass hands it to finish as
                // failed, which closes and removes it.
                temporary.error = errno;
                continue;
            }
            // Starts writing the data out now; the flush of each file below then finds it mostly done.
            sync_file_range(temporary.fd, 0, 0, SYNC_FILE_RANGE_WRITE);
        }
        for (std::size_t i = start; i < stop; ++i) {
            auto& temporary = written[i - start];
            if (temporary.fd >= 0 && finish(temporary, files[i].first, temporary.error == 0)) {
                auto folder = NSStringPath::stringByDeletingLastPathComponent(files[i].first);
                if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(std::move(folder));
            }
            errors[i] = temporary.error;
        }
    }
    // A rename is a change to the folder, so it needs a flush of its own. Done once per folder
    // after the last group, it serves all files renamed there.
    for (const auto& folder : folders) syncFolder(folder);
    return errors;
}

void FileManager::createDirectoryAtPath(const std::string& path, bool withIntermediateDirectories,
                                        const FileAttributes& attributes) const {
    std::error_code error;
    // This form accepts a folder that is already there, while plain mkdir fails on it with EEXIST.
    if (withIntermediateDirectories) {
        fs::create_directories(path, error);
        if (!error && !fs::is_directory(path)) error = std::make_error_code(std::errc::file_exists);
    } else if (mkdir(path.c_str(), 0777) != 0) {
        error = std::error_code(errno, std::generic_category());
    }
    if (error) throw fileError(error, path, Access::writing);
    // Applies to the last folder of the path only, not to parents made on the way, and also when
    // that folder existed before.
    if (auto mode = attributes.find(FileAttributeKey::posixPermissions); mode != attributes.end())
        if (chmod(path.c_str(), static_cast<mode_t>(mode->second)) != 0) throw fileError(errno, path, Access::writing);
}

void FileManager::removeItemAtPath(const std::string& path) const {
    // remove_all treats a missing path as success, so absence has to be tested beforehand.
    if (!lexists(path)) throw fileError(ENOENT, path, Access::other);
    std::error_code error;
    fs::remove_all(path, error);
    if (error) throw fileError(error, path, Access::writing);
}

void FileManager::copyItemAtPath(const std::string& source, const std::string& destination) const {
    if (!lexists(source)) throw fileError(ENOENT, source, Access::reading);
    if (lexists(destination)) throw fileError(EEXIST, destination, Access::writing);
    std::error_code error;
    // Links are copied as links, not as the files they point to.
    fs::copy(source, destination, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
    if (error) throw fileError(error, destination, Access::writing);
}

void FileManager::moveItemAtPath(const std::string& source, const std::string& destination) const {
    if (!lexists(source)) throw fileError(ENOENT, source, Access::reading);
    // rename would silently replace an existing file, hence the test first.
    if (lexists(destination)) throw fileError(EEXIST, destination, Access::writing);
    if (rename(source.c_str(), destination.c_str()) == 0) return;
    // EXDEV means that the two paths lie on different file systems, where only a copy can help.
    // The source is removed last: a failed copy throws before that and leaves it in place.
    if (errno != EXDEV) throw fileError(errno, destination, Access::writing);
    copyItemAtPath(source, destination);
    removeItemAtPath(source);
}

std::vector<URL> FileManager::URLsForDirectory(NSSearchPathDirectory directory, NSSearchPathDomainMask domain) const {
    if ((domain & NSUserDomainMask) == 0) return {};
    switch (directory) {
    case NSDocumentDirectory:
        return {URL::fileURLWithPath(NSStringPath::stringByAppendingPathComponent(NSHomeDirectory(), "Documents"), true)};
    case NSApplicationSupportDirectory:
        return {URL::fileURLWithPath(xdgFolder("XDG_DATA_HOME", ".local/share"), true)};
    case NSCachesDirectory:
        return {URL::fileURLWithPath(xdgFolder("XDG_CACHE_HOME", ".cache"), true)};
    case NSLibraryDirectory:
        return {URL::fileURLWithPath(NSStringPath::stringByAppendingPathComponent(NSHomeDirectory(), ".local"), true)};
    // This folder depends on an item's volume, so only URLForDirectory can supply it.
    case NSItemReplacementDirectory:
        return {};
    }
    return {};
}

URL FileManager::URLForDirectory(NSSearchPathDirectory directory, NSSearchPathDomainMask domain,
                                 const std::optional<URL>& appropriateFor, bool create) const {
    if (directory != NSItemReplacementDirectory) {
        auto urls = URLsForDirectory(directory, domain);
        if (urls.empty()) throw fileError(ENOENT, "", Access::other);
        if (create) createDirectoryAtPath(urls.front().path(), true);
        return urls.front();
    }
    // A fresh folder on the volume of the given item: the temporary folder when it shares that volume,
    // else the caches folder, else the item's own folder.
    std::string target = appropriateFor ? appropriateFor->path() : NSHomeDirectory();
    auto targetDevice = deviceOf(target);
    // For a file "/data/a.txt" this is "/data"; a folder stands for itself.
    std::string targetFolder = appropriateFor && !appropriateFor->hasDirectoryPath()
                                   ? NSStringPath::stringByDeletingLastPathComponent(target)
                                   : target;
    std::vector<std::string> candidates = {NSTemporaryDirectory(), xdgFolder("XDG_CACHE_HOME", ".cache"), targetFolder};
    for (const auto& base : candidates) {
        // When the item's device is unknown, no candidate is ruled out. Otherwise a base that
        // cannot be examined has no device and is skipped.
        if (targetDevice && deviceOf(base) != targetDevice) continue;
        std::string pattern = NSStringPath::stringByAppendingPathComponent(base, "TemporaryItems.XXXXXX");
        // mkdtemp writes the chosen name over the X's in place, so pattern then holds the real
        // path. A failure moves on to the next candidate.
        if (mkdtemp(pattern.data()) != nullptr) return URL::fileURLWithPath(pattern, true);
    }
    throw fileError(errno ? errno : EACCES, target, Access::writing);
}

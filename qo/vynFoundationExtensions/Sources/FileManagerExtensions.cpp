/*
 * Adds path and URL operations on top of FileManager. Existence checks, writing and replacing
 * copies are done here, while filtered listings are passed to QORFileManager, and the URL
 * overloads reduce the URL to its path. A replacing copy works through sibling names in the
 * destination's folder: the copy is completed first, then an earlier item is moved aside, and only
 * then does the copy take its place, so a failed step can be undone.
 */
#include "vynFoundationExtensions/FileManagerExtensions.h"

#include "vynFoundationExtensions/FileManagerWrappers.h"
#include "vynFoundationExtensions/QORFileManager.h"

#include "Foundation/NSError.h"
#include "Foundation/NSPathUtilities.h"
#include "Foundation/ProcessInfo.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qo {

namespace {

// lstat does not follow links, so a symbolic link whose target is gone still counts as existing.
// Any failure of lstat gives false, not just a missing item.
bool itemExists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

// A name beside the path that nothing uses yet.
std::string siblingPath(const std::string& path, const char* role) {
    // Staying in the same folder normally keeps the later move on one volume, where it is a rename
    // and not a second copy. For "/a/b.txt" and the role "copy" the result is "/a/.copy-" followed
    // by the unique string.
    auto folder = NSStringPath::stringByDeletingLastPathComponent(path);
    auto name = std::string(".") + role + "-" + ProcessInfo::processInfo()->globallyUniqueString();
    return NSStringPath::stringByAppendingPathComponent(folder, name);
}

// Meant for cleaning up, where a second NSError must not hide the first. Exceptions of other types
// still pass through.
void removeQuietly(const FileManagerPtr& fm, const std::string& path) {
    try {
        if (itemExists(path)) fm->removeItemAtPath(path);
    } catch (const NSError&) {
        // Leftovers of a failed step; the caller sees the first error.
    }
}

URL standardDirectory(NSSearchPathDirectory directory) {
    auto urls = FileManager::defaultManager()->URLsForDirectory(directory, NSUserDomainMask);
    // With no folder listed the home directory stands in, so callers get a URL in either case.
    if (urls.empty()) return URL::fileURLWithPath(NSHomeDirectory(), true);
    return urls.back();
}

// The folder to make before writing into path; none for a bare name in the current folder.
std::optional<std::string> parentToCreate(const FileManagerPtr& fm, const std::string& path) {
    auto parent = NSStringPath::stringByDeletingLastPathComponent(path);
    if (parent.empty() || directoryExists(fm, parent)) return std::nullopt;
    return parent;
}

} // namespace

bool directoryExists(const FileManagerPtr& fm, const std::string& path) {
    bool isDirectory = false;
    return fm->fileExistsAtPath(path, isDirectory) && isDirectory;
}

// True for whatever exists and is not a directory, so a device or a socket counts as well.
bool regularFileExists(const FileManagerPtr& fm, const std::string& path) {
    bool isDirectory = false;
    return fm->fileExistsAtPath(path, isDirectory) && !isDirectory;
}

bool fileExists(const FileManagerPtr& fm, const URL& url) { return fm->fileExistsAtPath(url.path()); }

bool directoryExists(const FileManagerPtr& fm, const URL& url) { return directoryExists(fm, url.path()); }

bool regularFileExists(const FileManagerPtr& fm, const URL& url) { return regularFileExists(fm, url.path()); }

std::vector<std::string> contentsOfDirectory(const FileManagerPtr& fm, const std::string& path,
                                             const NSPredicate& matching) {
    return QORFileManager(fm).contentsOfDirectory(path, matching);
}

std::vector<std::string> contentsOfDirectory(const FileManagerPtr& fm, const std::string& path,
                                             const std::function<bool(const std::string&)>& where) {
    return QORFileManager(fm).contentsOfDirectory(path, where);
}

std::vector<std::string> subpaths(const FileManagerPtr& fm, const std::string& path, bool skippingDescendantsOfRejected,
                                  const std::function<bool(const std::string&)>& where) {
    return QORFileManager(fm).subpaths(path, skippingDescendantsOfRejected, where);
}

std::vector<std::string> subpaths(const FileManagerPtr& fm, const std::string& path, bool skippingDescendantsOfRejected,
                                  const NSPredicate* matching) {
    return QORFileManager(fm).subpaths(path, skippingDescendantsOfRejected, matching);
}

void makeFile(const FileManagerPtr& fm, const std::string& path, const std::optional<Data>& contents,
              const FileAttributes& attributes) {
    // The create call reports failure by returning false, which is turned into an exception here
    // so that it cannot be overlooked.
    if (!fm->createFileAtPath(path, contents, attributes)) throw FileManager::Error::unableToCreateFile(path);
}

void makeFile(const FileManagerPtr& fm, const URL& url, const std::optional<Data>& contents,
              const FileAttributes& attributes) {
    makeFile(fm, url.path(), contents, attributes);
}

void write(const FileManagerPtr& fm, const std::optional<Data>& bytes, const std::string& path,
           bool createIntermediateDirectories) {
    // The flag matters when more than one level is missing: for "/a/b/c.txt" without "/a",
    // creating "/a/b" needs it to be true.
    if (auto parent = parentToCreate(fm, path)) fm->createDirectoryAtPath(*parent, createIntermediateDirectories);
    // The platform's create writes a sibling and renames it over the path, so an earlier file is
    // replaced only once the new one is complete.
    if (!fm->createFileAtPath(path, bytes)) throw FileManager::Error::unableToCreateFile(path);
}

void write(const FileManagerPtr& fm, const std::optional<Data>& bytes, const URL& url,
           bool createIntermediateDirectories) {
    write(fm, bytes, url.path(), createIntermediateDirectories);
}

void copyItemReplacing(const FileManagerPtr& fm, const std::string& source, const std::string& destination) {
    // The folder must exist before the copying starts, because the temporary copy is placed in it
    // too.
    if (auto parent = parentToCreate(fm, destination)) fm->createDirectoryAtPath(*parent, true);

    auto copy = siblingPath(destination, "copy");
    try {
        fm->copyItemAtPath(source, copy);
    } catch (...) {
        // A copy that failed halfway can leave part of a folder tree behind. The destination has
        // not been touched at this point.
        removeQuietly(fm, copy);
        throw;
    }

    std::optional<std::string> earlier;
    try {
        if (itemExists(destination)) {
            // The name is stored before the move, so the handler below knows it even when the move
            // itself throws.
            earlier = siblingPath(destination, "earlier");
            fm->moveItemAtPath(destination, *earlier);
        }
        fm->moveItemAtPath(copy, destination);
    } catch (...) {
        // If moving the earlier item aside failed, the destination is still occupied and there is
        // nothing to restore. If the second move failed, the destination is free and the earlier
        // item goes back.
        if (earlier && !itemExists(destination)) {
            try {
                fm->moveItemAtPath(*earlier, destination);
                earlier.reset();
            } catch (const NSError&) {
                // The earlier item stays under its sibling name.
            }
        }
        removeQuietly(fm, copy);
        throw;
    }
    // The copy is in place; an earlier item that cannot be removed is left beside it.
    if (earlier) removeQuietly(fm, *earlier);
}

std::string homeDirectoryPath() { return NSHomeDirectory(); }

// Asks the user database for the home folder of the real user id. This can differ from
// NSHomeDirectory, which names the container in a sandboxed app.
std::optional<std::string> realHomeDirectoryPath() {
    // sysconf gives -1 when the system states no size, and 16384 bytes are used then.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::string buffer(size > 0 ? static_cast<std::size_t>(size) : 16384, '\0');
    passwd record{};
    passwd* found = nullptr;
    // A user without an entry is no error for getpwuid_r: it returns 0 and leaves found null, so
    // both must be checked.
    if (getpwuid_r(getuid(), &record, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr)
        return std::nullopt;
    // The record's texts point into the local buffer, so the path is copied out before the buffer
    // is destroyed.
    return std::string(found->pw_dir);
}

URL documentsDirectoryURL() { return standardDirectory(NSDocumentDirectory); }
URL applicationSupportDirectoryURL() { return standardDirectory(NSApplicationSupportDirectory); }
URL cachesDirectoryURL() { return standardDirectory(NSCachesDirectory); }
URL libraryDirectoryURL() { return standardDirectory(NSLibraryDirectory); }

// These three return a new wrapper by value on each call, built from the manager passed in.
FileManagerAsThrowing asThrowing(const FileManagerPtr& fm) { return FileManagerAsThrowing(fm); }
QORFileManagerTMP tmp(const FileManagerPtr& fm) { return QORFileManagerTMP(fm); }
QORFileManagerXAttr xattr(const FileManagerPtr& fm) { return QORFileManagerXAttr(fm); }

} // namespace qo

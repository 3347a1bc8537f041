#pragma once
// The file manager: existence tests, listings, walks, file and folder creation, removal, copying and the
// user's standard folders, over POSIX and std::filesystem. Failures throw NSError in the Cocoa domain.

#include "Foundation/Data.h"
#include "Foundation/URL.h"

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum NSSearchPathDirectory : unsigned long {
    NSLibraryDirectory = 5,
    NSDocumentDirectory = 9,
    NSCachesDirectory = 13,
    NSApplicationSupportDirectory = 14,
    NSItemReplacementDirectory = 99,
};

enum NSSearchPathDomainMask : unsigned long {
    NSUserDomainMask = 1,
};

enum class FileAttributeKey { posixPermissions };
using FileAttributes = std::map<FileAttributeKey, long long>;

// A depth-first walk below a folder yielding paths relative to it, each folder's entries in name order.
// Symbolic links are listed but not entered.
class NSDirectoryEnumerator {
public:
    explicit NSDirectoryEnumerator(std::string root);

    std::optional<std::string> nextObject();
    // Keeps the walk out of the folder that nextObject returned last.
    void skipDescendants() { pending_.reset(); }

private:
    struct Level {
        std::string relativePath;
        std::vector<std::string> names;
        std::size_t next = 0;
    };
    bool enter(const std::string& relativePath);

    std::string root_;
    std::vector<Level> levels_;
    std::optional<std::string> pending_;
};

class FileManager {
public:
    class Error;

    virtual ~FileManager() = default;

    static const std::shared_ptr<FileManager>& defaultManager();

    // Both follow symbolic links.
    bool fileExistsAtPath(const std::string& path) const;
    bool fileExistsAtPath(const std::string& path, bool& isDirectory) const;

    // Entry names without "." and "..", in name order.
    virtual std::vector<std::string> contentsOfDirectoryAtPath(const std::string& path) const;
    // None when the path is not a readable folder.
    std::unique_ptr<NSDirectoryEnumerator> enumeratorAtPath(const std::string& path) const;
    std::optional<Data> contentsAtPath(const std::string& path) const;

    // Writes a sibling temporary file and renames it over the path, so a failure leaves an existing file
    // as it was. False on failure, also when the path is a folder.
    bool createFileAtPath(const std::string& path, const std::optional<Data>& contents,
                          const FileAttributes& attributes = {}) const;
    // The same for many files at once, each replaced atomically and on disk before its name is; the
    // files are written first and flushed together, which costs much less than one flush after another.
    // For each file, 0 or the error number of what failed.
    std::vector<int> createFilesAtPaths(const std::vector<std::pair<std::string, std::string_view>>& files) const;
    void createDirectoryAtPath(const std::string& path, bool withIntermediateDirectories,
                               const FileAttributes& attributes = {}) const;
    // Removes files, links and whole folder trees.
    void removeItemAtPath(const std::string& path) const;
    // Fails when the destination exists.
    void copyItemAtPath(const std::string& source, const std::string& destination) const;
    void moveItemAtPath(const std::string& source, const std::string& destination) const;

    // Documents: ~/Documents; application support: $XDG_DATA_HOME; caches: $XDG_CACHE_HOME;
    // library: ~/.local. Empty for other domains.
    std::vector<URL> URLsForDirectory(NSSearchPathDirectory directory, NSSearchPathDomainMask domain) const;
    // The item-replacement folder is a fresh folder made with mkdtemp on the volume of appropriateFor.
    URL URLForDirectory(NSSearchPathDirectory directory, NSSearchPathDomainMask domain,
                        const std::optional<URL>& appropriateFor, bool create) const;
};

// What the file-writing operations of the extension library throw when a file cannot be made.
class FileManager::Error : public std::runtime_error {
public:
    enum class Kind { unableToCreateFile };

    static Error unableToCreateFile(std::string path);

    Kind kind() const { return kind_; }
    const std::string& path() const { return path_; }

private:
    Error(Kind kind, std::string path, const std::string& description)
        : std::runtime_error(description), kind_(kind), path_(std::move(path)) {}

    Kind kind_;
    std::string path_;
};

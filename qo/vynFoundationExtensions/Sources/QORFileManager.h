#pragma once
// Listings and recursive walks over a file manager.

#include "vynFoundationExtensions/FileManagerExtensions.h"

namespace qo {

class QORFileManager {
public:
    // What a status walk does with one item.
    enum class Status { accept, reject, skipDescendants };
    static Status statusAccepting(bool accepting) { return accepting ? Status::accept : Status::reject; }

    explicit QORFileManager(FileManagerPtr fileManager) : fileManager_(std::move(fileManager)) {}

    const FileManagerPtr& fileManager() const { return fileManager_; }

    bool directoryExists(const std::string& path) const;
    std::vector<std::string> contentsOfDirectory(const std::string& path,
                                                 const std::function<bool(const std::string&)>& where) const;
    // A rejected item is left out; its descendants are skipped only when asked to.
    std::vector<std::string> subpaths(const std::string& path, bool skippingDescendantsOfRejected,
                                      const std::function<bool(const std::string&)>& where) const;
    std::vector<std::string> subpaths(const std::string& path, const std::function<Status(const std::string&)>& filter) const;

private:
    FileManagerPtr fileManager_;
};

// Status walk on a file manager.
std::vector<std::string> subpaths(const FileManagerPtr& fm, const std::string& path,
                                  const std::function<QORFileManager::Status(const std::string&)>& filter);

} // namespace qo

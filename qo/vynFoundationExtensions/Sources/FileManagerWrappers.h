#pragma once
// Wrappers grouping families of file-manager operations: throwing reads, temporary locations and
// extended attributes.

#include "vynFoundationExtensions/FileManagerExtensions.h"

namespace qo {

class FileManagerAsThrowing {
public:
    class Error : public std::runtime_error {
    public:
        enum class Kind { unableToGetContentsOfFileAtPath };
        static Error unableToGetContentsOfFileAtPath(std::string path);
        Kind kind() const { return kind_; }
        const std::string& path() const { return path_; }

    private:
        Error(Kind kind, std::string path, const std::string& description)
            : std::runtime_error(description), kind_(kind), path_(std::move(path)) {}
        Kind kind_;
        std::string path_;
    };

    explicit FileManagerAsThrowing(FileManagerPtr instance) : instance_(std::move(instance)) {}
    const FileManagerPtr& instance() const { return instance_; }

    Bytes contents(const std::string& path) const;

private:
    FileManagerPtr instance_;
};

// Both operations use the shared default file manager.
class QORFileManagerTMP {
public:
    explicit QORFileManagerTMP(FileManagerPtr instance) : instance_(std::move(instance)) {}
    const FileManagerPtr& instance() const { return instance_; }

    // A fresh folder on the home folder's volume; platform errors pass through.
    URL temporaryDirectoryURL() const;
    URL temporaryFileURL(const std::string& name) const;

private:
    FileManagerPtr instance_;
};

// Attribute names go to the system as they are; on Linux user attributes need the "user." prefix.
// Failures throw NSError in the POSIX domain with the error number and its text.
class QORFileManagerXAttr {
public:
    explicit QORFileManagerXAttr(FileManagerPtr instance) : instance_(std::move(instance)) {}
    const FileManagerPtr& instance() const { return instance_; }

    void setExtendedAttribute(const Bytes& value, const std::string& name, const URL& url) const;
    Bytes extendedAttribute(const std::string& name, const URL& url) const;
    void removeExtendedAttribute(const std::string& name, const URL& url) const;
    // Names that are valid UTF-8, in the system's order.
    std::vector<std::string> extendedAttributeNames(const URL& url) const;

private:
    FileManagerPtr instance_;
};

} // namespace qo

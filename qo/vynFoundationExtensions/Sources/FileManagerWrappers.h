#pragma once
// Wrappers grouping families of file-manager operations: throwing reads, temporary locations and
// extended attributes.

#include "vynFoundationExtensions/FileManagerExtensions.h"

#include "vynTypes/InstanceHolder.h"

namespace qo {

class FileManagerAsThrowing : public InstanceHolder<FileManagerPtr> {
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

    using InstanceHolder::InstanceHolder;

    Data contents(const std::string& path) const;
};

// Both operations use the shared default file manager.
class QORFileManagerTMP : public InstanceHolder<FileManagerPtr> {
public:
    using InstanceHolder::InstanceHolder;

    // A fresh folder on the home folder's volume; platform errors pass through.
    URL temporaryDirectoryURL() const;
    URL temporaryFileURL(const std::string& name) const;
};

// Attribute names go to the system as they are; on Linux user attributes need the "user." prefix.
// Failures throw NSError in the POSIX domain with the error number and its text.
class QORFileManagerXAttr : public InstanceHolder<FileManagerPtr> {
public:
    using InstanceHolder::InstanceHolder;

    void setExtendedAttribute(const Data& value, const std::string& name, const URL& url) const;
    Data extendedAttribute(const std::string& name, const URL& url) const;
    void removeExtendedAttribute(const std::string& name, const URL& url) const;
    // Names that are valid UTF-8, in the system's order.
    std::vector<std::string> extendedAttributeNames(const URL& url) const;
};

} // namespace qo

/*
 * Reads files with a thrown error in place of an empty result, makes temporary locations, and
 * reads and writes extended attributes through the system's xattr calls. Reads go through the file
 * manager held by the wrapper, while the attribute methods pass the URL's path straight to the
 * system. Variable-sized attribute data is fetched in two steps: one call asks for the size, a
 * second fills a buffer of that size.
 */
#include "vynFoundationExtensions/FileManagerWrappers.h"

#include "vynFoundationExtensions/UTF8.h"

#include "Foundation/NSError.h"
#include "Foundation/NSPathUtilities.h"

#include <sys/xattr.h>

#include <cerrno>

namespace qo {

namespace {

// Must follow the failed call directly, since later library calls may overwrite errno.
[[noreturn]] void throwSystemError() { throw NSError::posix(errno); }

} // namespace

FileManagerAsThrowing::Error FileManagerAsThrowing::Error::unableToGetContentsOfFileAtPath(std::string path) {
    // Built before the path is moved into the error; "/a" gives
    // unableToGetContentsOfFileAtPath("/a").
    auto description = "unableToGetContentsOfFileAtPath(\"" + path + "\")";
    return Error(Kind::unableToGetContentsOfFileAtPath, std::move(path), description);
}

Bytes FileManagerAsThrowing::contents(const std::string& path) const {
    auto bytes = instance_->contentsAtPath(path);
    if (!bytes) throw Error::unableToGetContentsOfFileAtPath(path);
    return std::move(*bytes);
}

URL QORFileManagerTMP::temporaryDirectoryURL() const {
    // The home folder URL selects the volume on which the replacement folder is made.
    return FileManager::defaultManager()->URLForDirectory(NSItemReplacementDirectory, NSUserDomainMask,
                                                          URL::fileURLWithPath(NSHomeDirectory(), true), true);
}

URL QORFileManagerTMP::temporaryFileURL(const std::string& name) const {
    // Each call makes another folder, so the same name asked for twice gives two different URLs.
    // The file itself is not created.
    return temporaryDirectoryURL().appendingPathComponent(name, false);
}

void QORFileManagerXAttr::setExtendedAttribute(const Bytes& value, const std::string& name, const URL& url) const {
    // Flags of 0 let the call create the attribute or replace an existing one.
    if (setxattr(url.path().c_str(), name.c_str(), value.data(), value.size(), 0) == -1) throwSystemError();
}

Bytes QORFileManagerXAttr::extendedAttribute(const std::string& name, const URL& url) const {
    auto path = url.path();
    auto size = getxattr(path.c_str(), name.c_str(), nullptr, 0);
    if (size == -1) throwSystemError();
    Bytes value(static_cast<std::size_t>(size), 0);
    // A second call with size 0 would only ask for the size again, not read data.
    if (value.empty()) return value;
    // A value that has grown since the size was read no longer fits, and the call fails with
    // ERANGE.
    auto read = getxattr(path.c_str(), name.c_str(), value.data(), value.size());
    if (read == -1) throwSystemError();
    // The attribute may have shrunk between the two calls.
    value.resize(static_cast<std::size_t>(read));
    return value;
}

void QORFileManagerXAttr::removeExtendedAttribute(const std::string& name, const URL& url) const {
    if (removexattr(url.path().c_str(), name.c_str()) == -1) throwSystemError();
}

std::vector<std::string> QORFileManagerXAttr::extendedAttributeNames(const URL& url) const {
    auto path = url.path();
    auto size = listxattr(path.c_str(), nullptr, 0);
    if (size == -1) throwSystemError();
    std::vector<std::string> names;
    if (size == 0) return names;
    std::string list(static_cast<std::size_t>(size), '\0');
    auto read = listxattr(path.c_str(), list.data(), list.size());
    if (read == -1) throwSystemError();
    list.resize(static_cast<std::size_t>(read));
    std::size_t start = 0;
    // Names arrive separated by NUL bytes. For "user.a" and "user.b" the list has 14 bytes: the
    // first name ends at 6, the next starts at 7 and ends at 13, and start becomes 14, which ends
    // the loop.
    while (start < list.size()) {
        auto end = list.find('\0', start);
        // Without a closing NUL the last name runs to the end of the list.
        if (end == std::string::npos) end = list.size();
        auto piece = list.substr(start, end - start);
        if (!piece.empty() && utf8::isValid(piece)) names.push_back(std::move(piece));
        start = end + 1;
    }
    return names;
}

} // namespace qo

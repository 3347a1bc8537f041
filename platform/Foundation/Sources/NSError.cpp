/*
 * Builds errors from a domain, code and user information, converts errno values and other
 * exceptions into them, and words file errors. The description is worked out once in the
 * constructor and kept, so what() can return a pointer that lasts as long as the error without
 * allocating. A description in the user information wins over the file sentences, and the generic
 * text comes last.
 */
#include "Foundation/NSError.h"

#include "Foundation/NSClassRegistry.h"
#include "Foundation/URLError.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

NSError::NSError(std::string domain, long code, std::map<std::string, std::string> userInfo)
    : domain_(std::move(domain)), code_(code), userInfo_(std::move(userInfo)) {
    // Runs after the initializers because localizedDescription reads the domain, code and user
    // information.
    what_ = localizedDescription();
}

NSError NSError::posix(int errorNumber) {
    return NSError(NSPOSIXErrorDomain, errorNumber, {{NSLocalizedDescriptionKey, std::strerror(errorNumber)}});
}

NSError NSError::from(const std::exception& error) {
    // Tested before the general case, which would replace the error's own domain and code with a
    // class name and 1.
    if (auto nsError = dynamic_cast<const NSError*>(&error)) return *nsError;
    if (auto urlError = dynamic_cast<const URLError*>(&error))
        return NSError(NSURLErrorDomain, urlError->errorCode(), {{NSLocalizedDescriptionKey, urlError->what()}});
    // typeid on a polymorphic reference gives the dynamic type, so a std::out_of_range has the
    // domain "out_of_range" unless another name is registered.
    return NSError(NSStringFromClass(typeid(error)), 1, {{NSLocalizedDescriptionKey, error.what()}});
}

namespace {

std::string inCurlyQuotes(const std::string& name) { return "\u201C" + name + "\u201D"; }

// The POSIX error number beneath, or none.
std::optional<int> underlyingPOSIXError(const std::map<std::string, std::string>& userInfo) {
    auto it = userInfo.find(NSUnderlyingErrorKey);
    std::string prefix = std::string(NSPOSIXErrorDomain) + " ";
    // The prefix includes the space, so "NSPOSIXErrorDomain 21" leaves "21" for stoi. Text that is
    // no number, or one too large for int, makes stoi throw and counts as no underlying error.
    if (it == userInfo.end() || !it->second.starts_with(prefix)) return std::nullopt;
    try {
        return std::stoi(it->second.substr(prefix.size()));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// What the platform says about a file error of the Cocoa domain, or none for other codes.
std::optional<std::string> fileErrorDescription(long code, const std::map<std::string, std::string>& userInfo) {
    std::string path;
    if (auto it = userInfo.find(NSFilePathErrorKey); it != userInfo.end()) path = it->second;
    std::filesystem::path filePath(path);
    // A trailing slash leaves the filename empty, so "/tmp/Docs/" is cut to "/tmp/Docs" and named
    // "Docs". The root is its own parent, so without the last test the loop would not end.
    while (filePath.has_parent_path() && !filePath.has_filename() && filePath != filePath.root_path())
        filePath = filePath.parent_path();
    std::string name = filePath.filename().string();
    // "The file “X”", or "The file" without a name.
    std::string file = name.empty() ? "The file" : "The file " + inCurlyQuotes(name);
    std::optional<int> posix = underlyingPOSIXError(userInfo);
    // The reason of an underlying error, for the codes that give none themselves.
    auto withReason = [&](std::string sentence) {
        // An empty optional compares unequal to any number, so no separate check is needed. This
        // case must precede the general one, which would append strerror's text instead.
        if (posix == EISDIR) return sentence + " because it is a folder.";
        if (posix) return sentence + ". (" + std::strerror(*posix) + ")";
        return sentence + ".";
    };
    switch (code) {
    case NSFileNoSuchFileError: return file + " doesn\u2019t exist.";
    case NSFileReadUnknownError: return withReason(file + " couldn\u2019t be opened");
    case NSFileReadNoPermissionError: return file + " couldn\u2019t be opened because you don\u2019t have permission to view it.";
    case NSFileReadNoSuchFileError: return file + " couldn\u2019t be opened because there is no such file.";
    case NSFileReadTooLargeError: return file + " couldn\u2019t be opened because it is too large.";
    case NSFileWriteUnknownError: return withReason(file + " couldn\u2019t be saved");
    case NSFileWriteNoPermissionError: {
        // The last component of the parent: "Docs" for "/tmp/Docs/a.txt". For "/a.txt" it is
        // empty, and the sentence ends without a folder.
        std::string folder = filePath.parent_path().filename().string();
        std::string sentence = "You don\u2019t have permission to save " + (name.empty() ? "the file" : "the file " + inCurlyQuotes(name));
        return sentence + (folder.empty() ? "." : " in the folder " + inCurlyQuotes(folder) + ".");
    }
    case NSFileWriteFileExistsError: return file + " couldn\u2019t be saved because a file with the same name already exists.";
    case NSFileWriteOutOfSpaceError: return file + " couldn\u2019t be saved because there isn\u2019t enough space.";
    default: return std::nullopt;
    }
}

}  // namespace

std::string NSError::localizedDescription() const {
    if (auto it = userInfo_.find(NSLocalizedDescriptionKey); it != userInfo_.end()) return it->second;
    if (domain_ == NSCocoaErrorDomain)
        if (auto description = fileErrorDescription(code_, userInfo_)) return *description;
    return "The operation couldn\u2019t be completed. (" + domain_ + " error " + std::to_string(code_) + ".)";
}

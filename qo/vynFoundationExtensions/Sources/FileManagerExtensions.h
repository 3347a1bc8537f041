#pragma once
// Operations added to the file manager: existence tests, filtered listings, walks, writing and copying
// that make room at the destination, standard folders and the home folder.

#include "Foundation/FileManager.h"
#include "Foundation/NSPredicate.h"
#include "Foundation/URL.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qo {

class FileManagerAsThrowing;
class QORFileManagerTMP;
class QORFileManagerXAttr;

using FileManagerPtr = std::shared_ptr<FileManager>;

bool directoryExists(const FileManagerPtr& fm, const std::string& path);
// True for an existing item that is not a folder.
bool regularFileExists(const FileManagerPtr& fm, const std::string& path);
bool fileExists(const FileManagerPtr& fm, const URL& url);
bool directoryExists(const FileManagerPtr& fm, const URL& url);
bool regularFileExists(const FileManagerPtr& fm, const URL& url);

// The entry names the predicate or the closure accepts; listing errors pass through.
std::vector<std::string> contentsOfDirectory(const FileManagerPtr& fm, const std::string& path,
                                             const NSPredicate& matching);
std::vector<std::string> contentsOfDirectory(const FileManagerPtr& fm, const std::string& path,
                                             const std::function<bool(const std::string&)>& where);

// Walks below the folder; a missing folder gives an empty list.
std::vector<std::string> subpaths(const FileManagerPtr& fm, const std::string& path, bool skippingDescendantsOfRejected,
                                  const std::function<bool(const std::string&)>& where);
// An absent predicate accepts every item.
std::vector<std::string> subpaths(const FileManagerPtr& fm, const std::string& path, bool skippingDescendantsOfRejected,
                                  const NSPredicate* matching);

void makeFile(const FileManagerPtr& fm, const std::string& path, const std::optional<Data>& contents,
              const FileAttributes& attributes = {});
void makeFile(const FileManagerPtr& fm, const URL& url, const std::optional<Data>& contents,
              const FileAttributes& attributes = {});

// Makes the parent folder when needed, then writes the file in place of any earlier one; the earlier
// file stays as it was when writing fails.
void write(const FileManagerPtr& fm, const std::optional<Data>& bytes, const std::string& path,
           bool createIntermediateDirectories);
void write(const FileManagerPtr& fm, const std::optional<Data>& bytes, const URL& url,
           bool createIntermediateDirectories);

// Copies the item to a sibling of the destination, then puts it in place of whatever was there; the
// earlier item stays when the copy fails.
void copyItemReplacing(const FileManagerPtr& fm, const std::string& source, const std::string& destination);

std::string homeDirectoryPath();
// The home folder from the user database; none when the database has no entry for the user.
std::optional<std::string> realHomeDirectoryPath();
URL documentsDirectoryURL();
URL applicationSupportDirectoryURL();
URL cachesDirectoryURL();
URL libraryDirectoryURL();

FileManagerAsThrowing asThrowing(const FileManagerPtr& fm);
QORFileManagerTMP tmp(const FileManagerPtr& fm);
QORFileManagerXAttr xattr(const FileManagerPtr& fm);

} // namespace qo

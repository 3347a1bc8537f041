/*
 * Lists directories and walks trees through the held file manager, keeping the entries that the
 * caller's predicate or filter accepts. The boolean form of the recursive walk only turns its
 * answer into a status, and the free function wraps its file manager in a temporary object, so
 * both end in the enumerator loop of the status form.
 */
#include "vynFoundationExtensions/QORFileManager.h"

namespace qo {

bool QORFileManager::directoryExists(const std::string& path) const { return qo::directoryExists(fileManager_, path); }

std::vector<std::string> QORFileManager::contentsOfDirectory(const std::string& path,
                                                             const std::function<bool(const std::string&)>& where) const {
    std::vector<std::string> kept;
    // The predicate sees the name before it is moved into the result, so it must not keep a
    // reference to it.
    for (auto& name : fileManager_->contentsOfDirectoryAtPath(path))
        if (where(name)) kept.push_back(std::move(name));
    return kept;
}

std::vector<std::string> QORFileManager::subpaths(const std::string& path, bool skippingDescendantsOfRejected,
                                                  const std::function<bool(const std::string&)>& where) const {
    return subpaths(path, [&](const std::string& item) {
        if (where(item)) return Status::accept;
        return skippingDescendantsOfRejected ? Status::skipDescendants : Status::reject;
    });
}

std::vector<std::string> QORFileManager::subpaths(const std::string& path,
                                                  const std::function<Status(const std::string&)>& filter) const {
    std::vector<std::string> result;
    auto enumerator = fileManager_->enumeratorAtPath(path);
    // Without an enumerator the answer is an empty list, the same as for a walk that accepted
    // nothing.
    if (!enumerator) return result;
    while (auto item = enumerator->nextObject()) {
        switch (filter(*item)) {
        case Status::accept:
            result.push_back(std::move(*item));
            break;
        case Status::reject:
            break;
        case Status::skipDescendants:
            // This acts on the item returned last, so it has to run before the next nextObject().
            enumerator->skipDescendants();
            break;
        }
    }
    return result;
}

std::vector<std::string> subpaths(const FileManagerPtr& fm, const std::string& path,
                                  const std::function<QORFileManager::Status(const std::string&)>& filter) {
    return QORFileManager(fm).subpaths(path, filter);
}

} // namespace qo

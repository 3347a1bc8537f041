/*
 * Models a directory tree whose levels are read from disk only when needed. A root is made from a
 * URL or path; loadChildrenIfNeeded lists, sorts and builds a directory's children once, called by
 * expand or by the walk along a path. New children are registered with the root, which holds weak
 * references and can list the living items flat. Renaming and removing act on the disk through the
 * FileManager and don't update the tree here. Items must be owned by a shared_ptr, since loading
 * children and root() use shared_from_this.
 */
#include "vynFS/FileSystemItem.h"

#include "vynFS/FSLogger.h"

#include "vynFoundationExtensions/Path.h"
#include "vynRuntime/Assertion.h"

#include "Foundation/NSString.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include <sys/stat.h>

namespace qo {

// Canonically equal spellings get the same key: "é" as one code point and as "e" plus a combining
// accent both give the composed form. A name that can't be decoded is its own key.
std::string fs_detail::nameOrderKey(const std::string& name)
{
    auto text = NSString::decodingUTF8(name);
    return text ? text->precomposedStringWithCanonicalMapping().utf8() : name;
}

Mirror CFileSystemItem::customMirror() const
{
    AnyArray childPaths;
    for (const auto& child : children) {
        std::string childPath = child->path();
        // Child paths are shown without the root's path; if the root is gone, the full path stays.
        if (auto root = child->root())
            if (auto at = childPath.find(root->path()); at != std::string::npos)
                childPath.erase(at, root->path().size());
        childPaths.push_back(Any::string(std::move(childPath)));
    }
    return Mirror(isRoot() ? "CRootFileSystemItem" : "CChildFileSystemItem",
                  {{"path", Any::string(path())},
                   {"isDirectory", Any(isDirectory())},
                   {"isExpanded", Any(isExpanded)},
                   {"id", Any::string(id().description())},
                   {"isChildrenLoaded", Any(isChildrenLoaded)},
                   {"children", Any(std::move(childPaths))}});
}

namespace {

std::string removingFirst(std::string text, const std::string& part)
{
    if (auto at = text.find(part); at != std::string::npos) text.erase(at, part.size());
    return text;
}

// A slash would make the name reach into another directory, "." and ".." already name directories,
// and a NUL would cut the path short in C calls.
bool isValidName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

} // namespace

CFileSystemItem::InvalidNameError::InvalidNameError(const std::string& name)
    : std::invalid_argument("Invalid file name «" + name + "»")
{
}

CFileSystemItem::CFileSystemItem(URL itemURL, std::shared_ptr<FileManager> fileManager)
    : url(std::move(itemURL)), fileManager_(std::move(fileManager)), id_(url)
{
    children.reserve(32);
    isExists_ = fileManager_->fileExistsAtPath(url.path(), isDirectory_);
    id_._read();
    struct stat info {};
    // stat follows symbolic links, so the size is that of the target. On failure the item is still
    // constructed, with its attributes left at their defaults.
    if (::stat(url.path().c_str(), &info) != 0) {
        fsLogger().error("Unable to read resource values", std::system_error(errno, std::generic_category(), url.path()));
        return;
    }
    // Directories get no size, as st_size there doesn't measure their contents.
    if (!S_ISDIR(info.st_mode)) attributes.resourceFileSize = static_cast<std::int64_t>(info.st_size);
    attributes.resourceLocalizedName = url.lastPathComponent();
}

std::string CFileSystemItem::pathComponent() const
{
    // Subclasses must override this. Nothing is returned after the call, so it must not come back.
    Assertion::Fatal::notImplemented("pathComponent");
}

std::vector<std::shared_ptr<CFileSystemItem>> CFileSystemItem::allParents(bool) const
{
    Assertion::Fatal::notImplemented("allParents(shouldIncludeRoot:)");
}

// With the root at "/a", the item "/a/b/c" gives "/b/c". An item whose root is gone gives its full
// path.
std::string CFileSystemItem::relativePath() const
{
    if (isRoot()) return "/";
    if (auto owner = root()) return removingFirst(path(), owner->path());
    return path();
}

void CFileSystemItem::rename(const std::string& newName)
{
    if (!isValidName(newName)) throw InvalidNameError(newName);
    auto newURL = url.deletingLastPathComponent().appendingPathComponent(newName, isDirectory_);
    fsLogger().verboseValues("Will rename file system item",
                             {{"old", url.absoluteString()}, {"new", newURL.absoluteString()}});
    // Must come before the move, while the file is still at `url`.
    id_.writeIfNeeded();
    fileManager_->moveItemAtPath(url.path(), newURL.path());
}

void CFileSystemItem::remove()
{
    fsLogger().verboseValues("Will remove file system item", {{"url", url.absoluteString()}});
    fileManager_->removeItemAtPath(url.path());
}

std::vector<std::shared_ptr<CChildFileSystemItem>> CFileSystemItem::loadChildren()
{
    bool directory = false;
    // Asks the disk again instead of using isDirectory_, since the directory may have been removed
    // or replaced since construction; either case gives an empty list.
    if (!fileManager_->fileExistsAtPath(path(), directory) || !directory) return {};
    auto names = fileManager_->contentsOfDirectoryAtPath(path());
    sortByName(names, [](const std::string& name) -> const std::string& { return name; });
    std::vector<std::shared_ptr<CChildFileSystemItem>> loaded;
    loaded.reserve(names.size());
    // Throws std::bad_weak_ptr if no shared_ptr owns this item.
    auto self = shared_from_this();
    for (auto& name : names) loaded.push_back(CChildFileSystemItem::create(std::move(name), root(), self, fileManager_));
    return loaded;
}

void CFileSystemItem::registerWithRoot(const std::vector<std::shared_ptr<CChildFileSystemItem>>& items) const
{
    if (auto owner = root()) owner->registerItems(items);
}

void CFileSystemItem::loadChildrenIfNeeded()
{
    if (isChildrenLoaded) return;
    auto loaded = loadChildren();
    children.insert(children.end(), loaded.begin(), loaded.end());
    registerWithRoot(loaded);
    // Set after loading, so if loadChildren throws, the next call tries again. An empty result
    // counts as loaded too and isn't read again.
    isChildrenLoaded = true;
}

// Returns true only when the item goes from collapsed to expanded. Children are loaded first, so a
// failure there leaves it collapsed.
bool CFileSystemItem::expand()
{
    if (!isDirectory_ || isExpanded) return false;
    loadChildrenIfNeeded();
    isExpanded = true;
    return true;
}

// Loads just the levels leading to the target. From "/a" towards "/a/b/c" it loads the children of
// "/a" and of "/a/b", then returns true at "/a/b/c" without loading that item's own children. If
// the target isn't found the result is false, but levels loaded on the way stay loaded.
bool CFileSystemItem::loadChildren(const std::string& alongPath)
{
    if (path() == alongPath) return true;
    if (!isSubpath(alongPath, path())) return false;
    loadChildrenIfNeeded();
    for (const auto& child : children)
        if (child->loadChildren(alongPath)) return true;
    return false;
}

// Drops items that lie beneath another item of the list, so "/a/b", "/a/b/c" and "/a/d" under the
// root "/a" leave "/a/b" and "/a/d". Ancestors are matched by path, not by pointer, and the input
// order is kept.
std::vector<std::shared_ptr<CFileSystemItem>>
CFileSystemItem::topLevelItems(const std::vector<std::shared_ptr<CFileSystemItem>>& items, bool shouldIncludeRoot)
{
    if (items.size() < 2) return items;
    std::vector<std::shared_ptr<CFileSystemItem>> result;
    for (const auto& item : items) {
        bool nested = false;
        for (const auto& ancestor : item->allParents(shouldIncludeRoot))
            nested = nested || std::any_of(items.begin(), items.end(),
                                           [&](const auto& other) { return other->path() == ancestor->path(); });
        if (!nested) result.push_back(item);
    }
    return result;
}

std::shared_ptr<CChildFileSystemItem> CChildFileSystemItem::create(std::string pathComponent,
                                                                   const std::shared_ptr<CRootFileSystemItem>& root,
                                                                   const std::shared_ptr<CFileSystemItem>& parent,
                                                                   std::shared_ptr<FileManager> fileManager)
{
    bool directory = false;
    auto base = parent->url;
    // Asked first because the URL is built with the directory flag. The result is ignored: a
    // missing file still gets an item.
    fileManager->fileExistsAtPath(base.appendingPathComponent(pathComponent).path(), directory);
    std::shared_ptr<CChildFileSystemItem> item(
        new CChildFileSystemItem(base.appendingPathComponent(pathComponent, directory), std::move(fileManager)));
    item->_root = root;
    // Held weakly, because the parent's `children` own this item and a strong pointer back would
    // keep both alive for good.
    item->parent = parent;
    item->_pathComponent = std::move(pathComponent);
    return item;
}

// Recurses before appending, so ancestors come outermost first: for "c" in "b" in "a" below the
// root, "a" and then "b".
std::vector<std::shared_ptr<CFileSystemItem>> CChildFileSystemItem::allParents(bool shouldIncludeRoot) const
{
    auto owner = parent.lock();
    if (!owner) {
        Assertion::shouldNeverHappen();
        return {};
    }
    if (owner->isRoot()) return {};
    auto result = owner->allParents(shouldIncludeRoot);
    result.push_back(owner);
    return result;
}

std::shared_ptr<CRootFileSystemItem> CRootFileSystemItem::create(URL url, std::shared_ptr<FileManager> fileManager)
{
    return std::shared_ptr<CRootFileSystemItem>(new CRootFileSystemItem(std::move(url), std::move(fileManager)));
}

std::shared_ptr<CRootFileSystemItem> CRootFileSystemItem::create(const std::string& path,
                                                                 std::shared_ptr<FileManager> fileManager)
{
    return create(URL::fileURLWithPath(path), std::move(fileManager));
}

std::string CRootFileSystemItem::pathComponent() const
{
    auto last = url.lastPathComponent();
    // A URL without a last component still needs a name to show.
    return last.empty() ? "/" : last;
}

// shared_from_this gives a pointer to const in a const method, hence the casts. It can't be called
// from a constructor, before a shared_ptr owns the object.
std::shared_ptr<CRootFileSystemItem> CRootFileSystemItem::root() const
{
    return std::const_pointer_cast<CRootFileSystemItem>(
        std::static_pointer_cast<const CRootFileSystemItem>(shared_from_this()));
}

// The root comes first, then the registered items that are still alive, in order of registration.
// The returned pointers keep them alive while the caller holds the list.
std::vector<std::shared_ptr<CFileSystemItem>> CRootFileSystemItem::allFileSystemItems() const
{
    std::vector<std::shared_ptr<CFileSystemItem>> items{root()};
    for (const auto& reference : _allFileSystemItems)
        if (auto item = reference.lock()) items.push_back(item);
    return items;
}

void CRootFileSystemItem::registerItems(const std::vector<std::shared_ptr<CChildFileSystemItem>>& items)
{
    for (const auto& item : items) _allFileSystemItems.push_back(item);
    // Sweeping at each registration keeps expired references from piling up, at the cost of a pass
    // over the whole list.
    _cleanupRegistration();
}

void CRootFileSystemItem::_cleanupRegistration()
{
    auto before = _allFileSystemItems.size();
    std::erase_if(_allFileSystemItems, [](const auto& reference) { return reference.expired(); });
    // The difference in size is the number of expired references; nothing is logged when it is
    // zero.
    if (auto removed = before - _allFileSystemItems.size())
        fsLogger().verbose("Cleaned up " + std::to_string(removed) + " elements");
}

} // namespace qo

#pragma once
// The explorer's tree of files and directories, loaded lazily, with persistent identities.

#include "vynFS/FileSystemItemID.h"

#include "Foundation/FileManager.h"
#include "Foundation/Mirror.h"
#include "Foundation/NSObject.h"
#include "Foundation/URL.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qo {

class CChildFileSystemItem;
class CRootFileSystemItem;
struct SFileSystemItemChanges;

struct SFileSystemItemAttributes {
    std::optional<std::int64_t> resourceFileSize;
    std::optional<std::string> resourceLocalizedName;

    friend bool operator==(const SFileSystemItemAttributes&, const SFileSystemItemAttributes&) = default;
};

// An NSObject, so that outline views can show it as an item.
class CFileSystemItem : public NSObject, public CustomReflectable, public std::enable_shared_from_this<CFileSystemItem> {
public:
    // A rename target that is empty, ".", ".." or holds "/" or NUL.
    class InvalidNameError : public std::invalid_argument {
    public:
        explicit InvalidNameError(const std::string& name);
    };

    virtual ~CFileSystemItem() = default;
    CFileSystemItem(const CFileSystemItem&) = delete;
    CFileSystemItem& operator=(const CFileSystemItem&) = delete;

    URL url;
    SFileSystemItemAttributes attributes;
    std::vector<std::shared_ptr<CChildFileSystemItem>> children;
    bool isExpanded = false;
    bool isChildrenLoaded = false;

    bool isDirectory() const { return isDirectory_; }
    bool isExists() const { return isExists_; }
    CFileSystemItemID& id() { return id_; }
    const CFileSystemItemID& id() const { return id_; }
    const std::shared_ptr<FileManager>& fileManager() const { return fileManager_; }
    std::string path() const { return url.path(); }

    // "path", "isDirectory", "isExpanded", "id", "isChildrenLoaded", and "children": each child's path
    // relative to its root (the root's path taken out once) while the root exists, else in full.
    Mirror customMirror() const override;

    virtual std::shared_ptr<CRootFileSystemItem> root() const { return nullptr; }
    virtual bool isRoot() const { return false; }
    virtual std::string pathComponent() const;
    virtual std::string relativePath() const;
    virtual std::vector<std::shared_ptr<CFileSystemItem>> allParents(bool shouldIncludeRoot) const;

    // Act on disk only; the parent's next refresh shows the result.
    virtual void rename(const std::string& newName);
    virtual void remove();

    virtual bool expand();
    virtual bool loadChildren(const std::string& alongPath);
    // Fresh, unregistered children in name order; `children` is left alone.
    virtual std::vector<std::shared_ptr<CChildFileSystemItem>> loadChildren();

    SFileSystemItemChanges refresh();

    // Sorts entries by name: code points after NFC normalisation, so canonically equivalent names sit
    // together; names equal in that form keep byte order.
    template <class Entry, class NameOf>
    static void sortByName(std::vector<Entry>& entries, NameOf nameOf);

    static std::vector<std::shared_ptr<CFileSystemItem>>
    topLevelItems(const std::vector<std::shared_ptr<CFileSystemItem>>& items, bool shouldIncludeRoot);

protected:
    CFileSystemItem(URL url, std::shared_ptr<FileManager> fileManager);

private:
    void loadChildrenIfNeeded();
    void registerWithRoot(const std::vector<std::shared_ptr<CChildFileSystemItem>>& items) const;

    std::shared_ptr<FileManager> fileManager_;
    bool isDirectory_ = false;
    bool isExists_ = false;
    CFileSystemItemID id_;
};

class CChildFileSystemItem : public CFileSystemItem {
public:
    static std::shared_ptr<CChildFileSystemItem> create(std::string pathComponent,
                                                        const std::shared_ptr<CRootFileSystemItem>& root,
                                                        const std::shared_ptr<CFileSystemItem>& parent,
                                                        std::shared_ptr<FileManager> fileManager);

    std::weak_ptr<CRootFileSystemItem> _root;
    std::weak_ptr<CFileSystemItem> parent;
    std::string _pathComponent;

    std::string pathComponent() const override { return _pathComponent; }
    std::shared_ptr<CRootFileSystemItem> root() const override { return _root.lock(); }
    std::vector<std::shared_ptr<CFileSystemItem>> allParents(bool shouldIncludeRoot) const override;

private:
    CChildFileSystemItem(URL url, std::shared_ptr<FileManager> fileManager) : CFileSystemItem(std::move(url), std::move(fileManager)) {}
};

class CRootFileSystemItem : public CFileSystemItem {
public:
    static std::shared_ptr<CRootFileSystemItem> create(URL url, std::shared_ptr<FileManager> fileManager);
    static std::shared_ptr<CRootFileSystemItem> create(const std::string& path, std::shared_ptr<FileManager> fileManager);

    std::vector<std::weak_ptr<CFileSystemItem>> _allFileSystemItems;

    // The root first, then every live registered item in registration order.
    std::vector<std::shared_ptr<CFileSystemItem>> allFileSystemItems() const;
    void registerItems(const std::vector<std::shared_ptr<CChildFileSystemItem>>& items);
    void _cleanupRegistration();

    std::string pathComponent() const override;
    std::shared_ptr<CRootFileSystemItem> root() const override;
    bool isRoot() const override { return true; }
    std::vector<std::shared_ptr<CFileSystemItem>> allParents(bool) const override { return {}; }

private:
    CRootFileSystemItem(URL url, std::shared_ptr<FileManager> fileManager) : CFileSystemItem(std::move(url), std::move(fileManager)) {}
};

struct SFileSystemItemMove {
    std::shared_ptr<CFileSystemItem> item;
    std::size_t fromIndex;
    std::size_t toIndex;
    URL from;
};

struct SFileSystemItemChanges {
    std::shared_ptr<CFileSystemItem> parent;
    std::vector<std::size_t> added;
    std::vector<std::size_t> deleted;
    std::vector<std::shared_ptr<CFileSystemItem>> updated;
    std::vector<SFileSystemItemMove> moved;
    std::vector<std::string> deletedPaths;
};

namespace fs_detail {

// The UTF-8 bytes of the name's NFC form; the name itself when it is not UTF-8.
std::string nameOrderKey(const std::string& name);

} // namespace fs_detail

template <class Entry, class NameOf>
void CFileSystemItem::sortByName(std::vector<Entry>& entries, NameOf nameOf)
{
    std::vector<std::pair<std::string, std::size_t>> keys;
    keys.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) keys.emplace_back(fs_detail::nameOrderKey(nameOf(entries[i])), i);
    std::stable_sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return nameOf(entries[a.second]) < nameOf(entries[b.second]);
    });
    std::vector<Entry> sorted;
    sorted.reserve(entries.size());
    for (const auto& key : keys) sorted.push_back(std::move(entries[key.second]));
    entries = std::move(sorted);
}

} // namespace qo
